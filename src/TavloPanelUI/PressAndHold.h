// Turns a press on a view into two calls: `began` when the pointer goes down on it, `ended` when
// that press ends (the release, wherever the pointer is by then, or the view disappearing). It
// decides nothing about timing: any delay belongs to the receiver of `began`. The view's own
// gestures and those inside it keep working.
#pragma once

#include "Platform/UI/View.h"

#include <functional>

namespace tavlo {

struct PressAndHold {
    std::function<void()> began;
    std::function<void()> ended;

    ui::View body(ui::Context& context, const ui::View& content) const;
    // Callbacks cannot be compared.
    bool operator==(const PressAndHold&) const { return false; }
};

} // namespace tavlo
