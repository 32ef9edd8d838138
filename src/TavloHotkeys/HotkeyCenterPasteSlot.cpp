#include "TavloHotkeys/HotkeyCenterPasteSlot.h"

#include <cassert>

namespace tavlo {

const HotkeyAction HotkeyCenterPasteSlot::pasteAction(HotkeyAction::Case::pasteNextInQueue);

void HotkeyCenterPasteSlot::install(std::function<void(const InterceptedPress&)> onPress)
{
    if (isInstalled_)
        return;
    isInstalled_ = true;
    previousOnEvent_ = center_.onEvent;
    center_.onEvent = [onPress = std::move(onPress), previous = previousOnEvent_](const HotkeyEvent& event) {
        if (event.action == pasteAction) {
            // The centre intercepts, so each of its presses names the key.
            assert(event.phase == HotkeyEvent::Phase::released || event.intercepted);
            if (event.phase == HotkeyEvent::Phase::pressed && event.intercepted)
                onPress(*event.intercepted);
            return;
        }
        if (previous)
            previous(event);
    };
}

std::vector<KeyCombo> HotkeyCenterPasteSlot::register_(const std::vector<KeyCombo>& keys)
{
    std::vector<KeyCombo> leftOut;
    if (keys.empty())
        return leftOut;
    center_.register_(keys.front(), pasteAction);
    for (auto key = keys.begin() + 1; key != keys.end(); ++key) {
        try {
            center_.registerAlso(*key, pasteAction);
        } catch (const HotkeyError&) {
            leftOut.push_back(*key);
        }
    }
    return leftOut;
}

void HotkeyCenterPasteSlot::unregister()
{
    center_.unregister(pasteAction);
}

void HotkeyCenterPasteSlot::uninstall()
{
    if (!isInstalled_)
        return;
    center_.unregister(pasteAction);
    center_.onEvent = std::move(previousOnEvent_);
    previousOnEvent_ = nullptr;
    isInstalled_ = false;
}

} // namespace tavlo
