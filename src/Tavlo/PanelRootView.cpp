/*
 * Reports each paint event to its controller through panelDidAppear() and draws nothing of its
 * own.
 */
#include "Tavlo/PanelRootView.h"

#include "TavloPanelUI/PanelController.h"

namespace tavlo {

PanelRootView::PanelRootView(PanelController& controller, bool) : controller_(controller)
{
    setObjectName("PanelRootView");
}

void PanelRootView::paintEvent(QPaintEvent*)
{
    controller_.panelDidAppear();
}

} // namespace tavlo
