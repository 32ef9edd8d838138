#include "TavloHotkeys/HotkeyCenterPasteSlot.h"

namespace tavlo {

const HotkeyAction HotkeyCenterPasteSlot::pasteAction(HotkeyAction::Case::pasteNextInQueue);

void HotkeyCenterPasteSlot::install(std::function<void()> onPress)
{
    if (isInstalled_)
        return;
    isInstalled_ = true;
    previousOnEvent_ = center_.onEvent;
    center_.onEvent = [onPress = std::move(onPress), previous = previousOnEvent_](const HotkeyEvent& event) {
        if (event.action == pasteAction) {
            if (event.phase == HotkeyEvent::Phase::pressed)
                onPress();
            return;
        }
        if (previous)
            previous(event);
    };
}

void HotkeyCenterPasteSlot::register_(KeyCombo combo)
{
    center_.register_(combo, pasteAction);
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
