// Operations that key handling and the dispatcher already call and whose behaviour arrives with
// later parts of the panel: opening the Preview and Edit Lifts, committing edits, saving a
// transform's result, the preview note, and the original link. Each does
// nothing until its part replaces it here.
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

void PanelController::openPreviewLift() {}

void PanelController::openEditLift() {}

void PanelController::commitEdit(bool) {}

void PanelController::saveTransformResult() {}

void PanelController::pasteOriginalLink() {}

void PanelController::commitPreviewNote() {}

} // namespace tavlo
