// Undo and redo of what the user did to clips while the panel was open. A step taken off one stack
// is applied and its reverse goes onto the other; a deletion alternates between hiding and showing
// the same clips, which stay in the library meanwhile. While the application is locked neither
// runs and the step stays where it was: an undo must not show deleted clips again or rename them
// behind the lock.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/OrganizationStore.h"

#include <algorithm>

namespace tavlo {

void PanelModel::setUndoStack(std::vector<UndoStep> stack)
{
    const bool grew = stack.size() > undoStack_.size();
    undoStack_ = std::move(stack);
    undoCount.set(static_cast<std::int64_t>(undoStack_.size()));
    if (grew && !isReplaying_)
        setRedoStack({});
}

void PanelModel::setRedoStack(std::vector<UndoStep> stack)
{
    redoStack_ = std::move(stack);
    redoCount.set(static_cast<std::int64_t>(redoStack_.size()));
}

void PanelModel::pushUndo(UndoStep step)
{
    std::vector<UndoStep> stack = undoStack_;
    stack.push_back(std::move(step));
    setUndoStack(std::move(stack));
}

Task<void> PanelModel::undo()
{
    const auto self = shared_from_this();
    if (isLocked())
        co_return;
    if (undoStack_.empty()) {
        const std::shared_ptr<OrganizationModel> organization = organizationModel.lock();
        // The organization model reports its own failure; the panel's undo has nothing to add.
        if (organization && organization->recentlyDeleted.get()) {
            const ActionResult restored = co_await organization->restoreDeletedPinboard();
            (void)restored;
        }
        co_return;
    }
    // Off the stack before the first suspension, so a second undo takes the next step.
    std::vector<UndoStep> stack = undoStack_;
    UndoStep step = std::move(stack.back());
    stack.pop_back();
    setUndoStack(std::move(stack));
    UndoStep reverse = co_await applyUndoStep(std::move(step));
    std::vector<UndoStep> redos = redoStack_;
    redos.push_back(std::move(reverse));
    setRedoStack(std::move(redos));
}

Task<void> PanelModel::redo()
{
    const auto self = shared_from_this();
    if (isLocked() || redoStack_.empty())
        co_return;
    std::vector<UndoStep> redos = redoStack_;
    UndoStep step = std::move(redos.back());
    redos.pop_back();
    setRedoStack(std::move(redos));
    UndoStep reverse = co_await applyUndoStep(std::move(step));
    isReplaying_ = true;
    pushUndo(std::move(reverse));
    isReplaying_ = false;
}

Task<PanelModel::UndoStep> PanelModel::applyUndoStep(UndoStep step)
{
    const auto self = shared_from_this();
    const PanelServices services = services_;
    if (auto* unhide = std::get_if<UndoStep::Unhide>(&step.step)) {
        const std::vector<ClipID>& clips = unhide->clips;
        for (const ClipID& clip : clips)
            hiddenIDs_.erase(clip);
        std::erase_if(pendingDeletion_, [&](const ClipID& clip) { return std::ranges::find(clips, clip) != clips.end(); });
        if (source_ == ResultSource::warm)
            showWarmResults();
        else
            requery();
        setFocused(clips.empty() ? std::nullopt : std::optional(clips.front()));
        if (status.get() == PanelStatus{PanelStatus::Deleted{static_cast<std::int64_t>(clips.size())}})
            status.set(std::nullopt);
        co_return UndoStep{UndoStep::Hide{clips}};
    }
    if (auto* hide = std::get_if<UndoStep::Hide>(&step.step)) {
        hideForDeletion(hide->clips);
        co_return UndoStep{UndoStep::Unhide{hide->clips}};
    }
    if (auto* membership = std::get_if<UndoStep::Membership>(&step.step)) {
        try {
            std::vector<ClipID> members = membership->clips;
            if (membership->added)
                co_await services.organization->removeClips(std::move(members), membership->board);
            else
                co_await services.organization->addClips(std::move(members), membership->board, std::nullopt);
        } catch (...) {
            // The reverse is recorded all the same; the user can try again from the other stack.
            logHandledFailure(Log::Category::app, "Undoing a pinboard membership change failed; its reverse is recorded all the same");
        }
        co_return UndoStep{UndoStep::Membership{!membership->added, membership->clips, membership->board}};
    }
    std::vector<std::pair<ClipID, ClipMutation>> reverse;
    for (auto& [clip, mutation] : std::get<UndoStep::Mutations>(step.step).entries) {
        ClipMutation asked = mutation;
        std::optional<ClipMutation> inverse = co_await inverseMutation(std::move(asked), clip);
        if (inverse)
            reverse.emplace_back(clip, std::move(*inverse));
        try {
            co_await services.clips->apply(std::move(mutation), clip);
        } catch (...) {
            // A clip gone since the step was recorded simply stays as it is.
            logHandledFailure(Log::Category::app, "Undoing a clip change failed; the clip stays as it is");
        }
    }
    co_return UndoStep{UndoStep::Mutations{std::move(reverse)}};
}

} // namespace tavlo
