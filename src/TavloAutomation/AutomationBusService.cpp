/*
 * Builds the automation objects, each bound to the executor its work runs on, and exports them on
 * one connection. The subscriptions are kept in the service, so the objects stay exported as long
 * as it lives.
 */
#include "TavloAutomation/AutomationBusService.h"

#include "TavloAutomation/EntityQueryBusObjects.h"
#include "TavloAutomation/IntentsBusObject.h"
#include "TavloAutomation/LinksBusObject.h"
#include "TavloAutomation/ScriptingBusObject.h"

#include "Platform/Desktop/DBusError.h"

#include <filesystem>

namespace tavlo {

namespace {

constexpr Duration callerLookupTimeout = Duration::seconds(5);

// The process behind the sender by the bus's word, and the program it runs by /proc's.
std::optional<AutomationCaller> callerOf(DBusConnection& connection, const std::string& sender)
{
    AutomationCaller caller;
    try {
        caller.processID = connection.connectionProcessID(sender, callerLookupTimeout);
    } catch (const DBusError&) {
        return std::nullopt;
    }
    std::error_code unreadable;
    // With the error code overload an unreadable link does not throw: the path comes back empty,
    // and the caller is still returned with its process ID.
    caller.executable = std::filesystem::read_symlink("/proc/" + std::to_string(caller.processID) + "/exe", unreadable).string();
    return caller;
}

} // namespace

AutomationBusService::AutomationBusService(DBusConnection& connection, Ports ports, const ContinuousClock& clock, Executor& main,
                                           Executor& pool)
{
    // All objects are made before the first is exported, so a failure while making one leaves
    // nothing on the bus.
    std::vector<DBusObject> objects = EntityQueryBusObjects::make(pool);
    objects.push_back(ScriptingBusObject::make(std::move(ports.scripting), clock, main));
    objects.push_back(IntentsBusObject::make(pool, [&connection](const std::string& sender) { return callerOf(connection, sender); }));
    objects.push_back(LinksBusObject::make(std::move(ports.links), main));
    for (DBusObject& object : objects)
        exported_.push_back(connection.exportObject(std::move(object)));
}

} // namespace tavlo
