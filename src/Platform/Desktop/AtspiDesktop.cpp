#include "Platform/Desktop/AtspiDesktop.h"

#include "Platform/Desktop/AtspiNode.h"
#include "Platform/Desktop/DBusError.h"

namespace tavlo {
namespace {

const Duration sessionTimeout = Duration::milliseconds(500);
constexpr const char* registryName = "org.a11y.atspi.Registry";
constexpr const char* rootPath = "/org/a11y/atspi/accessible/root";

bool statusFlag(const std::string& sessionBusAddress, const char* name)
{
    try {
        auto session = DBusConnection::open(sessionBusAddress);
        return session->property(AtspiDesktop::busName, AtspiDesktop::busPath, AtspiDesktop::statusInterface, name, sessionTimeout)
            .asBool()
            .value_or(false);
    } catch (const DBusError&) {
        return false;
    }
}

} // namespace

bool AtspiDesktop::isBusRunning(const std::string& sessionBusAddress)
{
    try {
        return !DBusConnection::open(sessionBusAddress)->nameOwner(busName, sessionTimeout).empty();
    } catch (const DBusError&) {
        return false;
    }
}

bool AtspiDesktop::isScreenReaderEnabled(const std::string& sessionBusAddress)
{
    return statusFlag(sessionBusAddress, "ScreenReaderEnabled");
}

std::shared_ptr<AtspiDesktop> AtspiDesktop::connect(const std::string& sessionBusAddress)
{
    try {
        auto session = DBusConnection::open(sessionBusAddress);
        // Asking for the address must not start the accessibility bus for us.
        if (session->nameOwner("org.a11y.Bus", sessionTimeout).empty())
            return nullptr;
        const auto reply = session->call({"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {}}, sessionTimeout);
        const std::string* address = reply.empty() ? nullptr : reply.front().asString();
        if (!address || address->empty())
            return nullptr;
        return std::make_shared<AtspiDesktop>(DBusConnection::open(*address));
    } catch (const DBusError&) {
        return nullptr;
    }
}

AtspiDesktop::AtspiDesktop(std::unique_ptr<DBusConnection> bus) : bus_(std::move(bus))
{
}

std::shared_ptr<AccessibilityNode> AtspiDesktop::node(const std::string& busName, const std::string& path)
{
    return std::make_shared<AtspiNode>(shared_from_this(), busName, path);
}

std::shared_ptr<AccessibilityNode> AtspiDesktop::application(std::int32_t pid, Duration timeout)
{
    try {
        const auto reply = bus_->call({registryName, rootPath, "org.a11y.atspi.Accessible", "GetChildren", {}}, timeout);
        if (reply.empty())
            return nullptr;
        for (const DBusValue& reference : reply.front().items()) {
            const std::string* busName = reference.item(0) ? reference.item(0)->asString() : nullptr;
            const std::string* path = reference.item(1) ? reference.item(1)->asString() : nullptr;
            if (!busName || !path)
                continue;
            const auto owner = bus_->call({"org.freedesktop.DBus",
                                           "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus",
                                           "GetConnectionUnixProcessID",
                                           {DBusValue::string(*busName)}},
                                          timeout);
            if (!owner.empty() && owner.front().asInteger() == pid)
                return node(*busName, *path);
        }
    } catch (const DBusError&) {
    }
    return nullptr;
}

} // namespace tavlo
