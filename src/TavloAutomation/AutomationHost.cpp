/*
 * Default answers for hosts that override neither method: a fixed notice and a refusal.
 */
#include "TavloAutomation/AutomationHost.h"

namespace tavlo {

Task<std::string> AutomationHost::diagnostics()
{
    co_return "Diagnostics are not available in this build.\n";
}

Task<bool> AutomationHost::allowsSensitiveText(AutomationCaller)
{
    co_return false;
}

} // namespace tavlo
