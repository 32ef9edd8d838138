// The paste-key slot over a hotkey centre kept for interception alone: the paste keys register
// there under `pasteNextInQueue`, and while installed the slot hooks the centre's callback: presses
// of that action go to the driver, its releases are dropped, and events of any other action pass to
// the callback the centre had before. The user's own binding of `pasteNextInQueue` lives in the
// other centre. Main executor only.
#pragma once

#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloHotkeys/PasteHotkeySlot.h"

namespace tavlo {

class HotkeyCenterPasteSlot final : public PasteHotkeySlot {
public:
    static const HotkeyAction pasteAction;

    explicit HotkeyCenterPasteSlot(HotkeyCenter& center) : center_(center) { }

    void install(std::function<void(const InterceptedPress&)> onPress) override;
    std::vector<KeyCombo> register_(const std::vector<KeyCombo>& keys) override;
    void unregister() override;
    void uninstall() override;

private:
    HotkeyCenter& center_;
    std::function<void(const HotkeyEvent&)> previousOnEvent_;
    bool isInstalled_ = false;
};

} // namespace tavlo
