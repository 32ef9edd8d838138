// Operations that key handling and the dispatcher already call and whose behaviour arrives with
// later parts of the panel: the Lifts, the preview note, the original link and the Edit Lift's
// find bar. Each does nothing until its part replaces it here.
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

void PanelController::openPreviewLift() {}

void PanelController::openEditLift() {}

void PanelController::openMergeLift() {}

void PanelController::openInfoLift() {}

void PanelController::closeLift() {}

void PanelController::commitEdit(bool) {}

void PanelController::commitInfo() {}

void PanelController::applyTransformLift() {}

void PanelController::removeTransformStep(std::int64_t) {}

void PanelController::saveTransformResult() {}

void PanelController::commitSplitLift(bool) {}

void PanelController::cycleSplitRule(bool) {}

void PanelController::commitMergeLift(MergeCommit) {}

void PanelController::cycleMergeSeparator(bool) {}

void PanelController::removeMergePart() {}

void PanelController::moveMergePart(std::int64_t) {}

void PanelController::pasteOriginalLink() {}

void PanelController::commitPreviewNote() {}

bool PanelController::showFindBar(const PanelKeyPress&)
{
    return false;
}

} // namespace tavlo
