#include "Platform/Desktop/DBusMethodCalls.h"

#include "Platform/Desktop/DBusError.h"
#include "Platform/Desktop/DBusMessageCoding.h"

#include <unistd.h>

#include <exception>
#include <optional>

namespace tavlo {

namespace {

constexpr int userQueryTimeoutMilliseconds = 5000;

void send(::DBusConnection* connection, DBusMessage* reply)
{
    if (reply == nullptr)
        return;
    dbus_connection_send(connection, reply, nullptr);
    dbus_message_unref(reply);
    dbus_connection_flush(connection);
}

void sendError(::DBusConnection* connection, DBusMessage* call, const char* name, const std::string& message)
{
    send(connection, dbus_message_new_error(call, name, message.c_str()));
}

// The user the caller's connection runs as, by the bus's word; none when the bus does not say.
std::optional<std::int64_t> callerUser(::DBusConnection* connection, const char* sender)
{
    DBusMessage* query = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "GetConnectionUnixUser");
    if (query == nullptr)
        return std::nullopt;
    std::optional<std::int64_t> user;
    if (dbus_message_append_args(query, DBUS_TYPE_STRING, &sender, DBUS_TYPE_INVALID)) {
        DBusMessage* reply =
            dbus_connection_send_with_reply_and_block(connection, query, userQueryTimeoutMilliseconds, nullptr);
        if (reply != nullptr) {
            const auto values = readArguments(reply);
            if (!values.empty())
                user = values.front().asInteger();
            dbus_message_unref(reply);
        }
    }
    dbus_message_unref(query);
    return user;
}

} // namespace

void answerMethodCall(::DBusConnection* connection, DBusMessage* call, const DBusObject& object)
{
    const char* sender = dbus_message_get_sender(call);
    if (sender == nullptr || callerUser(connection, sender) != static_cast<std::int64_t>(::getuid())) {
        sendError(connection, call, "org.freedesktop.DBus.Error.AccessDenied",
                  "Only the user this program runs as may call it");
        return;
    }
    const char* member = dbus_message_get_member(call);
    const auto method = object.methods.find(member != nullptr ? member : "");
    if (method == object.methods.end()) {
        sendError(connection, call, "org.freedesktop.DBus.Error.UnknownMethod",
                  std::string("No method ") + (member != nullptr ? member : "") + " in " + object.interface);
        return;
    }
    const DBusInvocation invocation{sender, readArguments(call)};
    std::vector<DBusValue> values;
    try {
        values = method->second(invocation);
    } catch (const tavlo::DBusError& error) {
        sendError(connection, call, error.name().c_str(), error.what());
        return;
    } catch (const std::exception& error) {
        sendError(connection, call, "org.freedesktop.DBus.Error.Failed", error.what());
        return;
    }
    DBusMessage* reply = dbus_message_new_method_return(call);
    if (reply != nullptr && !appendArguments(reply, values)) {
        dbus_message_unref(reply);
        sendError(connection, call, "org.freedesktop.DBus.Error.NoMemory", "Cannot build the reply");
        return;
    }
    send(connection, reply);
}

} // namespace tavlo
