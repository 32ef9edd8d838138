/*
 * Turns one D-Bus signal into calls of a plain handler. Each observation opens its own connection
 * to the stored address, and the subscription it returns owns both that connection and the signal
 * rule, so observers share nothing but the address.
 */
#include "TavloMedia/LowMemoryMonitor.h"

#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"
#include "TavloMedia/MediaLog.h"

#include <memory>

namespace tavlo {

LowMemoryMonitor::LowMemoryMonitor(std::string busAddress) : busAddress_(std::move(busAddress))
{
}

LowMemoryMonitor::LowMemoryMonitor() : LowMemoryMonitor(DBusConnection::systemBusAddress())
{
}

Subscription LowMemoryMonitor::observe(std::function<void()> handler)
{
    std::shared_ptr<DBusConnection> connection;
    try {
        connection = DBusConnection::open(busAddress_);
    } catch (const DBusError& error) {
        // The failure stops here instead of reaching the caller, which gets a default-made
        // subscription and goes on without notices.
        MediaLog::logger().notice("Memory pressure is not watched: the system bus cannot be reached ({})", publicValue(error.what()));
        return {};
    }
    const DBusSignalRule rule{"org.freedesktop.LowMemoryMonitor", "/org/freedesktop/LowMemoryMonitor", "org.freedesktop.LowMemoryMonitor",
                              "LowMemoryWarning"};
    auto signals =
        std::make_shared<Subscription>(connection->subscribe(rule, [handler = std::move(handler)](const DBusSignal&) { handler(); }));
    // The connection lives as long as the subscription that listens on it.
    return Subscription([connection, signals] { signals->cancel(); });
}

} // namespace tavlo
