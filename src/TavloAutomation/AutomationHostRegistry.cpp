/*
 * Keeps one process-wide weak reference to the host behind a mutex.
 */
#include "TavloAutomation/AutomationHostRegistry.h"

#include "TavloAutomation/AutomationError.h"

#include <mutex>

namespace tavlo {

namespace {

struct Registered {
    std::mutex mutex;
    std::weak_ptr<AutomationHost> host;
};

Registered& registered()
{
    // Built on first use, which the language makes thread-safe.
    static Registered instance;
    return instance;
}

} // namespace

void AutomationHostRegistry::registerHost(std::shared_ptr<AutomationHost> host)
{
    Registered& shared = registered();
    const std::lock_guard lock(shared.mutex);
    shared.host = std::move(host);
}

std::shared_ptr<AutomationHost> AutomationHostRegistry::host()
{
    Registered& shared = registered();
    const std::lock_guard lock(shared.mutex);
    // Locking yields shared ownership, so the host stays alive while the caller holds the result,
    // even if the application lets go meanwhile.
    std::shared_ptr<AutomationHost> host = shared.host.lock();
    if (!host)
        throw AutomationError::failed();
    return host;
}

} // namespace tavlo
