// A private connection to one D-Bus bus: blocking method calls with a time-out, signals, and the
// serving side: owning well-known names and answering calls to exported objects.
//
// Each service that talks D-Bus opens its own connection, so a slow peer of one service never
// holds up another's calls, and tests hand a private bus's address to the code under test. Calls
// may be made from any thread. Signals are delivered on the connection's own dispatch thread,
// started with the first subscription; a subscription names the well-known name that must send
// the signal, and only its current owner is believed (a signal sent straight to us by anyone
// else is dropped), so another program on the bus cannot fake a sleep or a lock. Exported objects
// answer only callers running as our own user (DBusObject).
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/DBusObject.h"
#include "Platform/Desktop/DBusValue.h"

#include <cstdint>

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
    std::string sender; // the unique name of the connection that sent it
    std::string path;
    std::string interface;
    std::string member;
    std::vector<DBusValue> arguments;
};

struct DBusSignalRule {
    std::string sender; // well-known name (or unique name) whose owner alone may send it
    std::string path; // empty: any object
    std::string interface;
    std::string member; // empty: any signal of the interface
    std::string argument0; // empty: any first argument; else a first argument of exactly this text
};

// The bus's answer to a request for a well-known name.
enum class DBusNameRequest {
    primaryOwner, // the name is ours now
    queued, // another connection owns it; ours comes when it lets go
    taken, // another connection owns it and we did not queue
    alreadyOwner, // it was ours before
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
    DBusValue property(const std::string& destination, const std::string& path, const std::string& interface, const std::string& name,
                       Duration timeout);

    // The unique name owning `name`, or empty text when nobody owns it.
    std::string nameOwner(const std::string& name, Duration timeout);

    // Calls `handler` on the dispatch thread for every matching signal until the subscription
    // is dropped. The handler must own whatever it touches: a delivery already under way may
    // still run after the subscription is gone.
    [[nodiscard]] Subscription subscribe(DBusSignalRule rule, SignalHandler handler);

    // Asks for a well-known name, never taking it from a current owner; with `queue` we wait in
    // line behind it. The name stays ours until released or until the connection closes.
    DBusNameRequest requestName(const std::string& name, bool queue, Duration timeout);
    void releaseName(const std::string& name, Duration timeout);
    // The process behind a connection (a unique or well-known name) by the bus's word.
    std::int64_t connectionProcessID(const std::string& name, Duration timeout);

    // Answers calls to the object until the subscription is dropped (a call already under way
    // may still finish). Its path and every path above it answer Introspect too.
    [[nodiscard]] Subscription exportObject(DBusObject object);
    // Exported objects answer callers of this user only; at first the user this program runs as.
    // Tests stand in a caller of another user this way.
    void serveUser(std::int64_t user);

private:
    struct State;
    explicit DBusConnection(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

} // namespace tavlo
