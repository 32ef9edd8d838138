/*
 * Turns each request into a ClipAction for a single clip and passes it to one shared coroutine,
 * which locks the weak panel pointer and awaits the panel's external dispatch. The locked pointer
 * stays in the coroutine frame, so the panel lives until the action ends. Refreshing the paste
 * target bypasses that path and calls the panel directly.
 */
#include "TavloAppCore/PanelActionRunner.h"

#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/PanelModel.h"

namespace tavlo {

void PanelActionRunner::prepareTarget()
{
    if (const std::shared_ptr<PanelModel> panel = panel_.lock())
        panel->prepareTarget();
}

Task<ActionResult> PanelActionRunner::paste(ClipID clip, std::optional<PasteShape> shape, std::vector<TransformID> transforms)
{
    return perform(ClipAction::paste(shape, std::move(transforms)), {clip});
}

Task<ActionResult> PanelActionRunner::pastePlain(ClipID clip)
{
    return perform(ClipAction::simple(ClipAction::Simple::pastePlain), {clip});
}

Task<ActionResult> PanelActionRunner::runChain(ClipID clip, TransformChainID chain)
{
    return perform(ClipAction{ClipAction::RunChain{chain}}, {clip});
}

Task<ActionResult> PanelActionRunner::perform(ClipAction action, std::vector<ClipID> clips)
{
    const std::shared_ptr<PanelModel> panel = panel_.lock();
    if (!panel)
        co_return ActionResult::done();
    ActionResult result = co_await panel->performExternally(std::move(action), std::move(clips));
    co_return result;
}

} // namespace tavlo
