// A private connection to one D-Bus bus: blocking method calls with a time-out, and signals.
//
// Each service that talks D-Bus opens its own connection, so a slow peer of one service never
// holds up another's calls, and tests hand a private bus's address to the code under test. Calls
// may be made from any thread. Signals are delivered on the connection's own dispatch thread,
// started with the first subscription; a subscription names the well-known name that must send
// the signal, and only its current owner is believed (a signal sent straight to us by anyone
// else is dropped), so another program on the bus cannot fake a sleep or a lock.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/DBusValue.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

struct DBusMethodCall {
    std::string destination;
    std::string path;
    std::string interface;
    std::string member;
    std::vector<DBusValue> arguments;
};

struct DBusSignal {
    std::string sender;  // the unique name of the connection that sent it
    std::string path;
    std::string interface;
    std::string member;
    std::vector<DBusValue> arguments;
};

struct DBusSignalRule {
    std::string sender;     // well-known name (or unique name) whose owner alone may send it
    std::string path;       // empty: any object
    std::string interface;
    std::string member;     // empty: any signal of the interface
};

class DBusConnection {
public:
    using SignalHandler = std::function<void(const DBusSignal&)>;

    // Connects to the bus at `address` and registers on it; throws DBusError.
    static std::unique_ptr<DBusConnection> open(const std::string& address);
    // The user's session bus (DBUS_SESSION_BUS_ADDRESS, else the runtime folder's "bus").
    static std::string sessionBusAddress();
    // The system bus (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket).
    static std::string systemBusAddress();

    ~DBusConnection();
    DBusConnection(const DBusConnection&) = delete;
    DBusConnection& operator=(const DBusConnection&) = delete;

    const std::string& uniqueName() const;

    // Calls a method and waits at most `timeout` for its reply arguments; throws DBusError for an
    // error reply, a time-out (isTimeout) or a lost connection.
    std::vector<DBusValue> call(const DBusMethodCall& call, Duration timeout);

    // org.freedesktop.DBus.Properties.Get; the value comes back unwrapped from its variant.
    DBusValue property(const std::string& destination, const std::string& path, const std::string& interface,
                       const std::string& name, Duration timeout);

    // The unique name owning `name`, or empty text when nobody owns it.
    std::string nameOwner(const std::string& name, Duration timeout);

    // Calls `handler` on the dispatch thread for every matching signal until the subscription
    // is dropped. The handler must own whatever it touches: a delivery already under way may
    // still run after the subscription is gone.
    [[nodiscard]] Subscription subscribe(DBusSignalRule rule, SignalHandler handler);

private:
    struct State;
    explicit DBusConnection(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

} // namespace tavlo
