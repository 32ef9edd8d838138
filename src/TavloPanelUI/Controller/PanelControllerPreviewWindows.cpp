// The panel's detached preview windows, opened from the Preview Lift's button and closed all at once
// by the shell.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Preview/PreviewWindows.h"

#include <algorithm>

namespace tavlo {

void PanelController::openPreviewWindow(const ClipID& clip)
{
    const std::vector<ClipSummary> results = app->panel->results.get();
    const auto found = std::find_if(results.begin(), results.end(), [&](const ClipSummary& each) { return each.id == clip; });
    if (found != results.end())
        previewWindows->open(*found, *this);
}

void PanelController::closePreviewWindows()
{
    previewWindows->closeAll();
}

} // namespace tavlo
