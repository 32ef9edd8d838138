// The desktop's accessibility tree over AT-SPI, on the accessibility bus.
//
// The session bus names the accessibility bus (org.a11y.Bus) and says whether assistive
// technologies are on (org.a11y.Status); applications register their trees with the registry on
// that bus. Nothing here starts the accessibility bus: when it is off, there are no nodes.
#pragma once

#include "Platform/Desktop/AccessibilityNode.h"
#include "Platform/Desktop/DBusConnection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavlo {

class AtspiDesktop : public std::enable_shared_from_this<AtspiDesktop> {
public:
    // Whether the accessibility bus runs, so that other applications' trees can be read: the
    // session bus has an owner of `busName`, asked without starting one. The session's IsEnabled
    // flag says less: it follows a desktop setting, and stays off on sessions whose bus runs and
    // whose applications register on it all the same.
    static bool isBusRunning(const std::string& sessionBusAddress = DBusConnection::sessionBusAddress());
    // Whether the session says a screen reader runs; false without an answer. Changes of the
    // flag come as PropertiesChanged of `statusInterface` at `busPath` from `busName`.
    static bool isScreenReaderEnabled(const std::string& sessionBusAddress = DBusConnection::sessionBusAddress());
    static constexpr const char* busName = "org.a11y.Bus";
    static constexpr const char* busPath = "/org/a11y/bus";
    static constexpr const char* statusInterface = "org.a11y.Status";

    // Connects to the accessibility bus the session names; null when there is none.
    static std::shared_ptr<AtspiDesktop> connect(const std::string& sessionBusAddress = DBusConnection::sessionBusAddress());

    // Use connect(); nodes keep the desktop alive through shared ownership.
    explicit AtspiDesktop(std::unique_ptr<DBusConnection> bus);

    // The root of the application whose process is `pid`, found within `timeout`; null when it
    // exposes no tree.
    std::shared_ptr<AccessibilityNode> application(std::int32_t pid, Duration timeout);
    // A node for the object at `path` of the client `busName`.
    std::shared_ptr<AccessibilityNode> node(const std::string& busName, const std::string& path);

    DBusConnection& bus() { return *bus_; }

private:
    std::unique_ptr<DBusConnection> bus_;
};

} // namespace tavlo
