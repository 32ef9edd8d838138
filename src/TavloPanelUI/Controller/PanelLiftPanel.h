// The panel controller as its Lifts reach it (LiftPanel.h), and its LiftController as views and
// waiting work hold it.
#pragma once

#include <memory>

namespace tavlo {

class LiftController;
class LiftPanel;
class PanelController;

// Holds the controller by reference: the LiftController that owns the result is the controller's.
std::unique_ptr<LiftPanel> makeLiftPanel(PanelController& controller);

// The controller's LiftController, which keeps the controller alive while held.
std::shared_ptr<LiftController> sharedLifts(const std::shared_ptr<PanelController>& controller);

} // namespace tavlo
