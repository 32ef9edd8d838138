// The surface shared by everything that rises over the panel: the content padded 16 points on
// both sides; over the shelf, the sheet surface with a corner radius of 22 (which follows the
// floating-sheet style the shelf puts into the environment), in the palette no surface of its own,
// since the palette's host draws it. For assistive technologies the whole is one container whose
// children stay separate elements, carrying the modal trait and named by the Lift's title (as the
// overlays are named), so a screen reader announces a dialog called "Merge 3 clips". It fades in and out with the
// animation of the change that inserts or removes it.
#pragma once

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct LiftSurface {
    static constexpr double horizontalInset = 16;
    static constexpr double shelfCornerRadius = 22;

    bool isShelf = false;
    ui::View content;
    // Empty for a Lift without a title of its own.
    std::string title;

    ui::View body(ui::Context& context) const;
    bool operator==(const LiftSurface&) const = default;
};

} // namespace tavlo
