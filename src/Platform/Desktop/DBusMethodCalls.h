// Answering the method calls a connection receives for its exported objects. Internal to the
// desktop layer.
//
// Answering blocks while the bus is asked who the caller is, so it runs on a pool thread, never on
// the connection's dispatch thread, which must go on reading the socket for that very reply.
#pragma once

#include "Platform/Desktop/DBusCallerUsers.h"
#include "Platform/Desktop/DBusObject.h"

#include <dbus/dbus.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

// What a call to one path finds: the objects exported there and the names of the nodes below it.
struct DBusPathContents {
    std::vector<std::shared_ptr<const DBusObject>> objects;
    std::vector<std::string> children;

    bool isEmpty() const { return objects.empty() && children.empty(); }
};

// One call awaiting its answer; the connection and the message are held until it is sent.
struct DBusReply::Call {
    Call(::DBusConnection* connection, DBusMessage* message, std::string outputSignature);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // Sends the reply unless one went out before; takes ownership of `reply`.
    void answer(DBusMessage* reply);
    void answerError(const std::string& name, const std::string& message);

    ::DBusConnection* connection;
    DBusMessage* message;
    std::string outputSignature;
    std::atomic<bool> answered = false;
};

// Answers `call` from the contents of its path, once the caller proved to run as `servedUser`:
// Introspect from the whole path, any other member from the object of the call's interface.
void answerMethodCall(::DBusConnection* connection, DBusMessage* call, const DBusPathContents& contents, DBusCallerUsers& users,
                      std::int64_t servedUser);

} // namespace tavlo
