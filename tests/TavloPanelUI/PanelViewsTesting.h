// A panel controller whose keys are pressed through the panel's views mounted over it
// (MountedPanelViews.h), as a window hands them on: an overlay and the query field take theirs on
// the focus chain before the controller's key map sees what they leave.
#pragma once

#include "MountedPanelViews.h"
#include "PanelCommandTesting.h"

#include "TavloPanelUI/PanelRootView.h"

#include <optional>

namespace tavlo::testing {

class PanelViewsTest : public PanelCommandTest {
protected:
    // The panel's views over the current controller.
    void mount(ui::LayoutDirection direction = ui::LayoutDirection::leftToRight)
    {
        views.emplace(PanelRootView::make(controller, PanelGlass::window), main, direction);
    }

    // Presses through the views, mounted over the controller the first time.
    bool press(const PanelKeyPress& press)
    {
        if (!views)
            mount();
        return views->press(press);
    }

    std::optional<MountedPanelViews> views;
    // The locale a view of these tests reads its rows in.
    const Locale english{"en_US"};
};

} // namespace tavlo::testing
