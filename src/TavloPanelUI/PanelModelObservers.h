// The invisible view that turns changes of the panel model into controller calls, so the
// controller hears them once, from the one root of the panel:
//
// | change                        | at first appearance | call                                           |
// |-------------------------------|---------------------|------------------------------------------------|
// | phase becomes hidden          | no                  | `panelDidHide`                                 |
// | phase becomes visible         | no                  | `panelDidAppear` once the next frame is shown  |
// | the window loses the keyboard | no                  | reveals end, revealed texts are forgotten      |
// | the results' identifiers      | yes                 | analyses of the first 60 prepared              |
// | the first result's identifier | no                  | `markArrivals` with the old and the new one    |
// | the focused clip              | yes                 | shape previews refreshed, pane sync scheduled  |
// | a pending transform request   | yes                 | `applyPendingRequest`                          |
//
// Opening and closing, a key window gained again and any other phase call nothing.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PanelModelObservers {
    // Analyses are prepared ahead for at most this many results.
    static constexpr std::size_t warmedResults = 60;

    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const PanelModelObservers&) const = default;
};

} // namespace tavlo
