// Actions run while the panel is not the front window (hotkeys, the menu-bar item, automation, the
// preview windows), and the one-time code the panel offers apart: paste it, or delete it at once.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/PanelModelShapes.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloDomain/ClipStore.h"
#include "TavloSupport/TavloPaths.h"

namespace tavlo {

namespace {

const AppIdentity& ownIdentity()
{
    static const AppIdentity identity{std::string(TavloPaths::bundleIdentifier), "Tavlo"};
    return identity;
}

} // namespace

Task<ActionResult> PanelModel::performExternally(ClipAction action, std::optional<std::vector<ClipID>> clips)
{
    const auto self = shared_from_this();
    prepareTarget();
    ActionResult result = co_await perform(std::move(action), std::move(clips));
    co_return result;
}

// The open panel follows the front application itself; a hidden one may hold a stale target.
void PanelModel::prepareTarget()
{
    if (phase.get() == Phase::visible)
        return;
    const std::shared_ptr<AppShell> ownShell = shell.lock();
    if (ownShell && ownShell->rememberTextInputFocus()) {
        pasteTarget.set(ownIdentity());
        pasteTargetWindowClass.set(std::nullopt);
        pasteTargetOutOfReach.set(false);
        pasteTargetUnnamed.set(false);
    } else {
        targetFrontmost();
    }
    shapes_->loadTargetProfile();
}

Task<ActionResult> PanelModel::pasteOneTimeCode()
{
    const auto self = shared_from_this();
    const std::optional<ClipSummary> code = oneTimeCode.get();
    if (!code)
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    std::optional<std::vector<ClipID>> targets = std::vector<ClipID>{code->id};
    ClipAction original = ClipAction::paste(PasteShape::original);
    ActionResult result = co_await perform(std::move(original), std::move(targets));
    co_return result;
}

// Deleted at once, without undo: a code is worth nothing once used, and keeping it hidden for an
// undo would keep a secret around for no one. A locked application deletes nothing: every entry
// that changes clips asks the lock first.
Task<void> PanelModel::deleteOneTimeCode()
{
    const auto self = shared_from_this();
    const std::optional<ClipSummary> code = oneTimeCode.get();
    if (!code || !services_.clips || isLocked())
        co_return;
    oneTimeCode.set(std::nullopt);
    const PanelServices services = services_;
    std::vector<ClipID> doomed{code->id};
    try {
        std::vector<ClipID> deleting = doomed;
        co_await services.clips->delete_(std::move(deleting));
    } catch (...) {
        logHandledFailure(Log::Category::app, "Deleting the offered one-time code failed; the clip stays in the history");
        co_return;
    }
    co_await recordDeletions(std::move(doomed), services);
}

} // namespace tavlo
