// The scope bar's pinboard menu: a whole pinboard into the paste queue, or pasted in one go.
#include "TavloAppCore/AppModel.h"

#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PinboardActions.h"

namespace tavlo {

Task<void> AppModel::pasteAllAsQueue(PinboardID pinboard)
{
    const auto self = shared_from_this();
    co_await PinboardActions::enqueueClips(organization, queue, SearchScope::pinboard(pinboard));
}

Task<std::optional<ActionResult>> AppModel::pasteAllMerged(PinboardID pinboard)
{
    const auto self = shared_from_this();
    std::vector<ClipID> clips = co_await PinboardActions::pastableClips(organization, pinboard);
    if (clips.empty())
        co_return std::nullopt;
    // The paste goes to the application in front now, whether or not the panel shows.
    ClipAction paste = ClipAction::paste();
    ActionResult result = co_await panel->performExternally(std::move(paste), std::move(clips));
    co_return result;
}

} // namespace tavlo
