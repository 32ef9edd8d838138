// Operations that key handling and the dispatcher already call and whose behaviour arrives with
// later parts of the panel: reordering clips, the export, the departure of a pasted clip, the
// Lifts, the preview note, the original link and the Edit Lift's find bar. Each does nothing until its part replaces it here.
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

Task<void> PanelController::moveClip(ClipID, std::int64_t)
{
    co_return;
}

void PanelController::exportSelected() {}

void PanelController::startDeparture(const ClipSummary&) {}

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
