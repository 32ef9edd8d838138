// Moving DBusValue arguments into and out of libdbus messages. Internal to the desktop layer.
#pragma once

#include "Platform/Desktop/DBusValue.h"

#include <dbus/dbus.h>

#include <vector>

namespace tavlo {

// Appends every value to the message's arguments; false when libdbus runs out of memory.
bool appendArguments(DBusMessage* message, const std::vector<DBusValue>& arguments);

// Every argument of the message, decoded.
std::vector<DBusValue> readArguments(DBusMessage* message);

} // namespace tavlo
