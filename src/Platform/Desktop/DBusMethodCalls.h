// Answering the method calls a connection receives for its exported objects. Internal to the
// desktop layer.
//
// Answering blocks while the bus is asked who the caller is, so it runs on a pool thread, never on
// the connection's dispatch thread, which must go on reading the socket for that very reply.
#pragma once

#include "Platform/Desktop/DBusObject.h"

#include <dbus/dbus.h>

#include <string>

namespace tavlo {

// Answers `call` with `object`'s method named by the call's member, once the caller proved to run
// as our user; anyone else gets "AccessDenied".
void answerMethodCall(::DBusConnection* connection, DBusMessage* call, const DBusObject& object);

} // namespace tavlo
