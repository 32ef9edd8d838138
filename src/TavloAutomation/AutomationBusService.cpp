#include "TavloAutomation/AutomationBusService.h"

#include "TavloAutomation/EntityQueryBusObjects.h"
#include "TavloAutomation/IntentsBusObject.h"
#include "TavloAutomation/LinksBusObject.h"
#include "TavloAutomation/ScriptingBusObject.h"

namespace tavlo {

AutomationBusService::AutomationBusService(DBusConnection& connection, Ports ports, const ContinuousClock& clock,
                                           Executor& main, Executor& pool)
{
    std::vector<DBusObject> objects = EntityQueryBusObjects::make(pool);
    objects.push_back(ScriptingBusObject::make(std::move(ports.scripting), clock, main));
    objects.push_back(IntentsBusObject::make(pool));
    objects.push_back(LinksBusObject::make(std::move(ports.links), main));
    for (DBusObject& object : objects)
        exported_.push_back(connection.exportObject(std::move(object)));
}

} // namespace tavlo
