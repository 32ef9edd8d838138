/*
 * Wraps the request's values in an access under the shortcuts client and finishes only once the
 * host's authorize has.
 */
#include "TavloAutomation/ShortcutAccess.h"

namespace tavlo {

Task<void> authorizeShortcut(std::shared_ptr<AutomationHost> host, std::string verb, std::optional<std::int64_t> count,
                             bool requiresUnlocked)
{
    AutomationAccess access{AutomationClient::shortcuts, std::move(verb), count, requiresUnlocked};
    co_await host->authorize(std::move(access));
}

} // namespace tavlo
