#include "TavloPaste/PasteTarget.h"

namespace tavlo {

std::optional<AppIdentity> PasteTarget::identity() const
{
    if (const auto* frontmost = std::get_if<Frontmost>(&target))
        return frontmost->identity;
    if (const auto* activation = std::get_if<NeedsActivation>(&target))
        return activation->handle.identity;
    return std::nullopt;
}

std::optional<std::string> PasteTarget::bundleID() const
{
    const std::optional<AppIdentity> app = identity();
    return app ? std::optional<std::string>(app->bundleID) : std::nullopt;
}

Task<PasteTarget> PasteTarget::resolve(FrontmostAppTracking& frontmost, std::optional<AppIdentity> requested)
{
    const std::optional<AppIdentity> current = co_await frontmost.current();
    if (current && (!requested || current->bundleID == requested->bundleID))
        co_return PasteTarget{Frontmost{requested ? requested : current}};
    if (!requested && !current && frontmost.reachesUnnamedFront())
        co_return PasteTarget{Frontmost{std::nullopt}};
    const std::optional<RunningAppHandle> previous = co_await frontmost.previousNonTavlo();
    if (requested && previous && previous->identity.bundleID == requested->bundleID)
        co_return PasteTarget{NeedsActivation{*previous}};
    if (!requested && previous)
        co_return PasteTarget{Frontmost{std::nullopt}};
    co_return PasteTarget{Unavailable{}};
}

} // namespace tavlo
