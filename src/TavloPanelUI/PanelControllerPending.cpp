// Operations that key handling and the dispatcher already call and whose behaviour arrives with
// later parts of the panel: opening the Preview and Edit Lifts, committing edits, saving a
// transform's result, the preview note, the original link and the Edit Lift's find bar. Each does
// nothing until its part replaces it here.
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

void PanelController::openPreviewLift() {}

void PanelController::openEditLift() {}

void PanelController::commitEdit(bool) {}

void PanelController::saveTransformResult() {}

void PanelController::pasteOriginalLink() {}

void PanelController::commitPreviewNote() {}

bool PanelController::showFindBar(const PanelKeyPress&)
{
    return false;
}

} // namespace tavlo
