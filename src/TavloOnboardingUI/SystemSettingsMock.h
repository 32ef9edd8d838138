// A drawn picture of a desktop settings row that grants Tavlo clipboard access: a path row, a
// hairline, then Tavlo's row ending in a choice menu that shows "Allow" and cannot be opened. A
// pointer glides to the menu and fades in, over and over: each 2.4-second cycle waits 0.2 s at the
// lower left, eases in over 0.6 s and rests on the menu for the rest. Under reduce motion, or when
// the onboarding renders statically, it rests on the menu. Drawn left to right in every language,
// as the settings it pictures would be. The pointer is our own drawn arrow: X cursors give no
// image. Read as one element with its label.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct SystemSettingsMock {
    static constexpr double cycleSeconds = 2.4;

    // How far the pointer has come, 0 (hidden at the lower left) to 1 (on the menu), at `seconds`
    // on the frame clock.
    static double pointerProgress(double seconds);

    ui::View body(ui::Context& context) const;
    bool operator==(const SystemSettingsMock&) const = default;
};

} // namespace tavlo
