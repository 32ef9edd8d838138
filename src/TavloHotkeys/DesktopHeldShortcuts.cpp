#include "TavloHotkeys/DesktopHeldShortcuts.h"

#include "Platform/Desktop/DesktopGrabProbe.h"
#include "TavloHotkeys/HotkeyDispatcher.h"

#include <algorithm>

namespace tavlo {

std::function<bool(KeyCombo)> desktopHeldShortcuts(std::weak_ptr<HotkeyDispatcher> ours, std::string displayName)
{
    auto probe = std::make_shared<std::shared_ptr<DesktopGrabProbe>>();
    auto isOurs = [ours = std::move(ours)](std::uint32_t keyCode, std::uint32_t modifiers) {
        const std::shared_ptr<HotkeyDispatcher> dispatcher = ours.lock();
        if (!dispatcher)
            return false;
        const KeyCombo asked{keyCode, KeyCombo::Modifiers(modifiers)};
        return std::ranges::any_of(dispatcher->registeredHotKeys(), [&](const auto& registered) { return registered.first == asked; });
    };
    return [probe, isOurs = std::move(isOurs), displayName = std::move(displayName)](KeyCombo combo) {
        if (!*probe)
            *probe = DesktopGrabProbe::onDisplay(displayName, isOurs);
        return *probe && (*probe)->isHeld(combo.keyCode, combo.modifiers.rawValue);
    };
}

} // namespace tavlo
