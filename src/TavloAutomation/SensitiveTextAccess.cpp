/*
 * Settles the answer at the first step that can, so a request without sensitive clips reaches
 * neither the caller lookup nor the host.
 */
#include "TavloAutomation/SensitiveTextAccess.h"

#include <algorithm>

namespace tavlo {

Task<bool> SensitiveTextAccess::allows(std::vector<ClipSummary> clips) const
{
    const bool anySensitive =
        std::any_of(clips.begin(), clips.end(), [](const ClipSummary& clip) { return clip.sensitivity != Sensitivity::none; });
    if (!anySensitive)
        co_return true;
    // Calling an empty std::function would throw, so a missing lookup becomes no caller.
    const std::optional<AutomationCaller> caller = caller_ ? caller_() : std::nullopt;
    if (!caller)
        co_return false;
    const bool allowed = co_await host_->allowsSensitiveText(*caller);
    co_return allowed;
}

} // namespace tavlo
