// Where the running application leaves its automation host for the actions and entity queries,
// which are made by the session-bus service, not by the application: registered once at launch.
// The application owns the host; the registry only finds it, so that the host and the library its
// services hold close when the application lets them go, not when the process ends. Safe to use
// from any thread.
#pragma once

#include <memory>

namespace tavlo {

class AutomationHost;

class AutomationHostRegistry {
public:
    // Registers the host; a later registration replaces it.
    static void registerHost(std::shared_ptr<AutomationHost> host);
    // The registered host; AutomationError::failed before one is registered or once the
    // application has let it go, since the application has not finished starting or is quitting.
    static std::shared_ptr<AutomationHost> host();
};

} // namespace tavlo
