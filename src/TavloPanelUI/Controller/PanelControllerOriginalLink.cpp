// Pasting a cleaned link as it was first copied.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"

namespace tavlo {
namespace {

// The coroutine holds the model by shared pointer, so a paste under way keeps the model alive even
// if the controller goes first.
Task<void> pasteOriginal(std::shared_ptr<PanelModel> panel, ClipID clip)
{
    co_await panel->pasteOriginalLink(clip);
}

} // namespace

void PanelController::pasteOriginalLink()
{
    const std::optional<ClipID> clip = app->panel->focused.get();
    if (!clip)
        return;
    // Only a clip whose details are already loaded can be pasted this way.
    const std::shared_ptr<const ClipDetail> detail = details.find(*clip);
    if (!detail || !PanelModel::hasCleanedLink(*detail))
        return;
    detach(pasteOriginal(app->panel, *clip));
}

} // namespace tavlo
