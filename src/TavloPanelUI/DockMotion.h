// How the clip lanes move when clips arrive. `DockMotion` animates what changes in the lane it
// modifies with the "arrive" motion (its reduced form under reduce motion) whenever the first
// clip changes while the controller allows arrival effects; any other change of the lane is not
// animated by it. `arrivalTransition` is how one lane item enters and leaves: it fades in from 24
// points towards the leading side (x − 24 left to right, x + 24 right to left) and only fades out;
// under reduce motion it only fades, both ways.
#pragma once

#include "Platform/UI/LayoutDirection.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

struct DockMotion {
    std::shared_ptr<PanelController> controller;
    std::optional<ClipID> firstClip;

    static constexpr double arrivalOffset = 24;

    static ui::View arrivalTransition(ui::View item, bool reduceMotion, ui::LayoutDirection direction);

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const DockMotion&) const = default;
};

// The 6-point dot beside the time of a clip that has just arrived; it fades in and out and says
// nothing to a screen reader.
struct ArrivalDot {
    static constexpr double diameter = 6;

    ui::View body(ui::Context& context) const;
    bool operator==(const ArrivalDot&) const = default;
};

} // namespace tavlo
