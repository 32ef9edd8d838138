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
    if (requested) {
        if (current && current->bundleID == requested->bundleID)
            co_return PasteTarget{Frontmost{requested}};
        const std::optional<RunningAppHandle> previous = co_await frontmost.previousNonTavlo();
        if (previous && previous->identity.bundleID == requested->bundleID)
            co_return PasteTarget{NeedsActivation{*previous}};
        co_return PasteTarget{Unavailable{}};
    }
    if (current)
        co_return PasteTarget{Frontmost{current}};
    if (co_await frontmost.previousNonTavlo())
        co_return PasteTarget{Frontmost{std::nullopt}};
    co_return PasteTarget{Unavailable{}};
}

} // namespace tavlo
