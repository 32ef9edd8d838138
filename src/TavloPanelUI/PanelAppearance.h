// The one reaction to the panel model that needs a frame on the screen: a zero-size view behind
// the panel's content that calls the controller's `panelDidAppear` once the window has shown the
// frame drawn after the phase became visible (PanelGlass.h's frame commits; without them, at the
// next turn). Every other reaction is the controller's own (PanelModelReactions.h).
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PanelAppearance {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const PanelAppearance&) const = default;
};

} // namespace tavlo
