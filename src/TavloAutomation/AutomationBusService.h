// Tavlo's automation on the session bus: the script commands and element reads, the
// Shortcuts-style actions, the pickers' entity queries and the way in for links, each an object
// of its own (ScriptingBusObject, IntentsBusObject, EntityQueryBusObjects, LinksBusObject).
//
// The objects are exported on construction and withdrawn on destruction. Export them before the
// application's well-known name is claimed, so whoever finds the name finds them too. Only callers
// running as our user reach them (DBusObject), and sensitive text reaches a caller only when the
// user allows its program, named by the bus from the call's sender (IntentsBusObject).
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TavloAutomation/LinkHandling.h"
#include "TavloAutomation/ScriptingShell.h"

#include <memory>
#include <vector>

namespace tavlo {

class AutomationBusService {
public:
    struct Ports {
        std::shared_ptr<ScriptingShell> scripting;
        std::shared_ptr<LinkHandling> links;
    };

    // `connection`, `clock`, `main` (where scripting and links run) and `pool` (where actions and
    // queries run) must outlive the service.
    AutomationBusService(DBusConnection& connection, Ports ports, const ContinuousClock& clock, Executor& main, Executor& pool);

private:
    std::vector<Subscription> exported_;
};

} // namespace tavlo
