/*
 * Asks the bus which user a connection runs as and keeps the answers it gets, so that later
 * questions about the same sender need no round trip. A question that fails is not remembered and
 * is asked again next time.
 */
#include "Platform/Desktop/DBusCallerUsers.h"

#include "Platform/Desktop/DBusMessageCoding.h"

namespace tavlo {

namespace {

constexpr int userQueryTimeoutMilliseconds = 5000;

std::optional<std::int64_t> askBus(::DBusConnection* connection, const std::string& sender)
{
    DBusMessage* query =
        dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixUser");
    if (query == nullptr)
        return std::nullopt;
    std::optional<std::int64_t> user;
    const char* name = sender.c_str();
    if (dbus_message_append_args(query, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, query, userQueryTimeoutMilliseconds, nullptr);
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

std::optional<std::int64_t> DBusCallerUsers::userOf(::DBusConnection* connection, const std::string& sender)
{
    const auto remembered = known_.withLock([&](const auto& known) -> std::optional<std::int64_t> {
        const auto found = known.find(sender);
        return found == known.end() ? std::nullopt : std::optional(found->second);
    });
    if (remembered)
        return remembered;
    // Asked without holding the lock, since the wait can last five seconds. Two threads may ask
    // about one sender at once; emplace() then keeps the first answer.
    const std::optional<std::int64_t> user = askBus(connection, sender);
    if (user) {
        known_.withLock([&](auto& known) {
            // With 1024 names held, the next new one empties the map and becomes its only entry.
            if (known.size() >= mostRemembered)
                known.clear();
            known.emplace(sender, *user);
        });
    }
    return user;
}

} // namespace tavlo
