// Where the running application leaves its automation host for the actions and entity queries,
// which are made by the session-bus service, not by the application: registered once at launch,
// kept until the process ends. Safe to use from any thread.
#pragma once

#include <memory>

namespace tavlo {

class AutomationHost;

class AutomationHostRegistry {
public:
    // Registers the host; a later registration replaces it.
    static void registerHost(std::shared_ptr<AutomationHost> host);
    // The registered host; AutomationError::failed before one is registered, since the
    // application has not finished starting.
    static std::shared_ptr<AutomationHost> host();
};

} // namespace tavlo
