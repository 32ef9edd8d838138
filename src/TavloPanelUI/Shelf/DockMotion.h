// Motion of clips arriving while the user watches them come from another application: a list or
// lane animates its content whenever its first clip changes, with the arrive motion (its reduced
// curve under reduce motion), but only while the panel is held open behind another window
// (`PanelController::canShowArrival`); otherwise a new clip shows at once.
//
// A card entering the shelf's lane slides in from 24 points toward the leading side while fading in
// (from the left in a left-to-right layout, from the right in a right-to-left one); a leaving card
// only fades. Under reduce motion both only fade.
#pragma once

#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

struct DockMotion {
    // Where an entering card starts from and a leaving card goes to, as offsets it fades along.
    struct Transition {
        ui::Point insertion;
        ui::Point removal;

        ui::View apply(ui::View card) const;
        bool operator==(const Transition&) const = default;
    };

    static constexpr double arrivalOffset = 24;

    std::shared_ptr<PanelController> controller;
    std::optional<ClipID> firstClip;

    static Transition arrivalTransition(bool reduceMotion, ui::LayoutDirection direction);
    // The arrive motion while arrivals can show, else none.
    static ui::Animation arrivalAnimation(bool canShowArrival, bool reduceMotion);

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const DockMotion&) const = default;
};

} // namespace tavlo
