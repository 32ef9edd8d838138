// The one dispatcher of clip actions: which clips an action acts on, the refusals that come before
// any work (a locked application, nothing left to act on), the handler that does the work and the
// turning of every failure into an issue the panel shows and the caller gets back. Also the
// actions that need no handler of their own: the flag mutations, the text edit and the pinboard
// memberships.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/PanelModelPaste.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/OrganizationStore.h"

#include <algorithm>
#include <iterator>

namespace tavlo {

namespace {

ClipMutation mutationOf(ClipAction::Simple flagAction)
{
    using Simple = ClipAction::Simple;
    switch (flagAction) {
    case Simple::lock:
        return {ClipMutation::SetLocked{true}};
    case Simple::unlock:
        return {ClipMutation::SetLocked{false}};
    case Simple::revertEdit:
        return {ClipMutation::RevertEdit{}};
    case Simple::markSensitive:
        return {ClipMutation::SetSensitivity{Sensitivity::sensitive}};
    default:
        return {ClipMutation::SetSensitivity{Sensitivity::none}};
    }
}

// Whether the action gives a clip's content to another application, now or through the queue.
bool handsContentOut(const ClipAction& action)
{
    using Simple = ClipAction::Simple;
    if (std::holds_alternative<ClipAction::Paste>(action.action) || std::holds_alternative<ClipAction::RunChain>(action.action))
        return true;
    const Simple* simple = std::get_if<Simple>(&action.action);
    return simple
        && (*simple == Simple::pastePlain || *simple == Simple::copy || *simple == Simple::copyOnly || *simple == Simple::enqueue);
}

} // namespace

Task<ActionResult> PanelModel::perform(ClipAction action, std::optional<std::vector<ClipID>> clips)
{
    const auto self = shared_from_this();
    // Fixed for the whole run: a selection that changes while the action runs does not move it.
    std::vector<ClipID> targets = clips ? std::move(*clips) : orderedSelection();
    std::erase_if(targets, [&](const ClipID& clip) { return hiddenIDs_.contains(clip); });

    if (previewData)
        co_return performPreviewData(std::move(action), std::move(targets));
    if (!services_.clips)
        co_return ActionResult::done();
    if (isLocked()) {
        UserFacingIssue locked{UserFacingIssue::Code::authenticationFailed, "locked"};
        report(locked);
        co_return ActionResult::failed(std::move(locked));
    }
    if (targets.empty()) {
        UserFacingIssue unavailable{UserFacingIssue::Code::clipUnavailable, std::nullopt};
        report(unavailable);
        co_return ActionResult::failed(std::move(unavailable));
    }
    if (handsContentOut(action)) {
        if (std::optional<UserFacingIssue> refused = sensitiveReleaseRefusal(targets))
            co_return ActionResult::failed(std::move(*refused));
    }
    std::optional<UserFacingIssue> failure;
    ActionResult result = ActionResult::done();
    try {
        result = co_await dispatch(std::move(action), std::move(targets));
    } catch (...) {
        failure = UserFacingIssue::classify(std::current_exception());
    }
    if (!failure)
        co_return result;
    report(*failure);
    co_return ActionResult::failed(std::move(*failure));
}

Task<ActionResult> PanelModel::dispatch(ClipAction action, std::vector<ClipID> targets)
{
    const auto self = shared_from_this();
    const ClipID first = targets.front();
    using Simple = ClipAction::Simple;
    if (auto* paste = std::get_if<ClipAction::Paste>(&action.action)) {
        ActionResult pasted = co_await paste_->paste(std::move(targets), paste->shape, std::move(paste->transforms), false, std::nullopt);
        co_return pasted;
    }
    if (auto* add = std::get_if<ClipAction::AddToPinboard>(&action.action)) {
        std::vector<ClipID> members = targets;
        co_await services_.organization->addClips(std::move(members), add->board, std::nullopt);
        co_await changeMembership(true, std::move(targets), add->board);
    } else if (auto* remove = std::get_if<ClipAction::RemoveFromPinboard>(&action.action)) {
        std::vector<ClipID> members = targets;
        co_await services_.organization->removeClips(std::move(members), remove->board);
        co_await changeMembership(false, std::move(targets), remove->board);
    } else if (auto* tags = std::get_if<ClipAction::SetTags>(&action.action)) {
        co_await setTags(std::move(tags->tags), std::move(targets));
    } else if (auto* renaming = std::get_if<ClipAction::Rename>(&action.action)) {
        co_await rename(std::move(targets), std::move(renaming->title));
    } else if (auto* note = std::get_if<ClipAction::Annotate>(&action.action)) {
        co_await annotate(std::move(targets), std::move(note->note));
    } else if (auto* edit = std::get_if<ClipAction::Edit>(&action.action)) {
        ClipMutation replacement{ClipMutation::ReplaceText{std::move(edit->text)}};
        co_await services_.clips->apply(std::move(replacement), first);
    } else if (auto* merging = std::get_if<ClipAction::Merge>(&action.action)) {
        MergeOptions options = merging->options;
        co_await merge(std::move(targets), std::move(options));
    } else if (auto* splitting = std::get_if<ClipAction::Split>(&action.action)) {
        SplitRule rule = splitting->rule;
        co_await split(first, std::move(rule), splitting->toQueue);
    } else if (auto* chain = std::get_if<ClipAction::RunChain>(&action.action)) {
        std::vector<TransformID> steps = co_await chainSteps(chain->chain);
        ActionResult pasted = co_await paste_->paste(std::move(targets), std::nullopt, std::move(steps), false, std::nullopt);
        co_return pasted;
    } else {
        switch (const Simple simpleAction = std::get<Simple>(action.action)) {
        case Simple::pastePlain: {
            std::vector<TransformID> none;
            ActionResult pasted = co_await paste_->paste(std::move(targets), std::nullopt, std::move(none), true, std::nullopt);
            co_return pasted;
        }
        case Simple::copyOnly: {
            std::vector<TransformID> none;
            ActionResult copied =
                co_await paste_->paste(std::move(targets), std::nullopt, std::move(none), false, PasteRequest::Mode::copyOnly);
            co_return copied;
        }
        case Simple::copy:
            co_await copyClips(std::move(targets));
            break;
        case Simple::delete_:
            deleteClipsWithUndo(targets);
            break;
        case Simple::pin:
            co_await setPinned(std::move(targets), true);
            break;
        case Simple::unpin:
            co_await setPinned(std::move(targets), false);
            break;
        case Simple::enqueue:
            co_await enqueue(std::move(targets));
            break;
        case Simple::quickLook:
            openLift(PanelLift{PanelLift::Case::preview, first});
            break;
        case Simple::openSource:
            co_await openSource(first);
            break;
        case Simple::revealInFileManager:
            co_await revealInFileManager(std::move(targets));
            break;
        case Simple::lock:
        case Simple::unlock:
        case Simple::revertEdit:
        case Simple::markSensitive:
        case Simple::markNotSensitive: {
            ClipMutation flag = mutationOf(simpleAction);
            co_await mutateClips(std::move(targets), std::move(flag));
            break;
        }
        }
    }
    co_return ActionResult::done();
}

// One clip after another: the first failure ends the loop, and the clips changed before it stay
// changed, since each store call commits on its own.
Task<void> PanelModel::mutateClips(std::vector<ClipID> clips, ClipMutation mutation)
{
    const std::shared_ptr<ClipStore> store = services_.clips;
    for (const ClipID& clip : clips) {
        ClipMutation change = mutation;
        co_await store->apply(std::move(change), clip);
    }
}

Task<void> PanelModel::changeMembership(bool added, std::vector<ClipID> clips, PinboardID board)
{
    const auto self = shared_from_this();
    pushUndo(UndoStep{UndoStep::Membership{added, clips, board}});
    if (added) {
        flashStatus(PanelStatus{PanelStatus::AddedToPinboard{board}}, Duration::seconds(2));
        co_return;
    }
    // Only the open pinboard's own list loses the clips; every other scope shows them unchanged.
    const PanelScope shownScope = panelScope.get();
    if (shownScope.pinboardID() == board)
        refreshVisible({clips.begin(), clips.end()});
}

Task<std::optional<ClipMutation>> PanelModel::inverseMutation(ClipMutation mutation, ClipID clip)
{
    const std::shared_ptr<ClipStore> store = services_.clips;
    try {
        if (std::holds_alternative<ClipMutation::Rename>(mutation.mutation)
            || std::holds_alternative<ClipMutation::SetPinned>(mutation.mutation)) {
            std::vector<ClipID> wanted{clip};
            const std::vector<ClipSummary> found = co_await store->summaries(std::move(wanted));
            if (found.empty())
                co_return std::nullopt;
            if (std::holds_alternative<ClipMutation::Rename>(mutation.mutation))
                co_return ClipMutation{ClipMutation::Rename{found.front().title}};
            co_return ClipMutation{ClipMutation::SetPinned{found.front().isPinned}};
        }
        if (std::holds_alternative<ClipMutation::Annotate>(mutation.mutation)) {
            const std::optional<ClipDetail> detail = co_await store->detail(clip);
            co_return ClipMutation{ClipMutation::Annotate{detail ? detail->note : std::nullopt}};
        }
        if (std::holds_alternative<ClipMutation::SetTags>(mutation.mutation)) {
            const std::optional<ClipDetail> detail = co_await store->detail(clip);
            std::vector<TagID> previous;
            if (detail)
                std::ranges::transform(detail->tags, std::back_inserter(previous), &Tag::id);
            co_return ClipMutation{ClipMutation::SetTags{std::move(previous)}};
        }
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading a clip's value to undo a change failed; the change gets no undo step");
        co_return std::nullopt;
    }
    co_return std::nullopt;
}

} // namespace tavlo
