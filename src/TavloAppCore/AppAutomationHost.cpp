/*
 * Awaits the matching function in Services and lets its result or exception through, with a
 * fallback where an optional function is empty.
 */
#include "TavloAppCore/AppAutomationHost.h"

namespace tavlo {

Task<void> AppAutomationHost::handle(AutomationCommand command)
{
    co_await services_.handler(std::move(command));
}

Task<void> AppAutomationHost::authorize(AutomationAccess access)
{
    co_await services_.authorizer(std::move(access));
}

Task<std::string> AppAutomationHost::diagnostics()
{
    if (!services_.diagnostics) {
        // The qualified name bypasses virtual dispatch; a plain diagnostics() call would re-enter
        // this override endlessly.
        std::string report = co_await AutomationHost::diagnostics();
        co_return report;
    }
    std::string report = co_await services_.diagnostics();
    co_return report;
}

Task<bool> AppAutomationHost::allowsSensitiveText(AutomationCaller caller)
{
    if (!services_.sensitiveTextConsent)
        co_return false;
    const bool allowed = co_await services_.sensitiveTextConsent(std::move(caller));
    co_return allowed;
}

} // namespace tavlo
