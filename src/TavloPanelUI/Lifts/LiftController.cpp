// The one write of the open Lift, closing the Lifts, emptying them when the panel hides, and the
// errands of the Lift views.
#include "TavloPanelUI/Lifts/LiftController.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/PanelOverlay.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"

namespace tavlo {

void LiftController::reportFailure(const UserFacingIssue& issue)
{
    panel_->showStatus(PanelStatus{PanelStatus::Failed{issue}});
}

void LiftController::open(PanelLift lift)
{
    write(reads().lift(), std::move(lift));
}

void LiftController::close()
{
    write(reads().lift(), std::nullopt);
}

void LiftController::closeLift()
{
    // An overlay over the Lift goes first, as Escape would take it, and the Lift under it stays as
    // it was: forgetting an Edit Lift's original there would make the next typing no edit, thrown
    // away without a question.
    if (!reads().overlay().get()) {
        const std::optional<PanelLift> lift = reads().lift().get();
        const bool endsEdit = lift && lift->liftCase == PanelLift::Case::edit;
        state.editNotifying([&](LiftStates& states) {
            if (EditLiftState* edit = std::get_if<EditLiftState>(&states)) {
                edit->showsDiscardPrompt = false;
                if (endsEdit)
                    edit->original.reset();
            }
        });
    }
    panel_->peel();
    panel_->focusQuery();
}

void LiftController::reset()
{
    state.setNotifying(std::monostate());
    previewNote.set(PreviewNoteState{});
}

void LiftController::perform(const LiftErrand& errand)
{
    using Action = LiftErrand::Action;
    switch (errand.action) {
    case Action::panelCommand:
        panel_->perform(errand.command);
        break;
    case Action::close:
        closeLift();
        break;
    case Action::peel:
        panel_->perform(PanelCommand::Case::peel);
        break;
    case Action::saveEdit:
    case Action::saveEditAndPaste:
        commitEdit(errand.action == Action::saveEditAndPaste);
        break;
    case Action::finishInfo:
        commitInfo();
        closeLift();
        break;
    case Action::finishInfoFilteringBy:
        commitInfo();
        closeLift();
        panel_->acceptSuggestion(errand.text);
        break;
    case Action::submitInfo:
        commitInfo();
        break;
    case Action::changeInfoPinboards:
        commitInfo();
        panel_->showOverlay(PanelOverlay::of(PanelOverlay::Case::addToPinboard));
        break;
    case Action::lockClip:
    case Action::unlockClip:
        if (errand.clip)
            panel_->runClipAction(
                ClipAction::simple(errand.action == Action::lockClip ? ClipAction::Simple::lock : ClipAction::Simple::unlock),
                std::vector<ClipID>{*errand.clip});
        break;
    case Action::openPreviewWindow:
        if (errand.clip)
            panel_->openPreviewWindow(*errand.clip);
        break;
    case Action::dismissFillIn:
        close();
        break;
    case Action::addTransform:
        panel_->showOverlay(PanelOverlay::actions(true));
        break;
    case Action::applyTransform:
        applyTransformLift();
        break;
    case Action::saveTransformResult:
        saveTransformResult();
        break;
    case Action::removeTransformStep:
        removeTransformStep(errand.index);
        break;
    case Action::pasteMerge:
        commitMergeLift(MergeCommit::paste);
        break;
    case Action::saveMerge:
        commitMergeLift(MergeCommit::save);
        break;
    case Action::copyMerge:
        commitMergeLift(MergeCommit::copy);
        break;
    case Action::enqueueMerge:
        commitMergeLift(MergeCommit::enqueue);
        break;
    case Action::reverseMerge:
        reverseMergeParts();
        break;
    case Action::removeMergePart:
        change<MergeLiftState>([&](MergeLiftState& merge) { merge.highlight = errand.index; });
        removeMergePart();
        break;
    case Action::chooseMergeSeparator:
        chooseMergeSeparator(errand.index);
        break;
    case Action::chooseSplitRule:
        chooseSplitRule(errand.index);
        break;
    case Action::saveSplitAsClips:
    case Action::loadSplitIntoQueue:
        commitSplitLift(errand.action == Action::loadSplitIntoQueue);
        break;
    }
}

void LiftController::detach(Task<void> task)
{
    spawnDetached(platform().main, std::move(task));
}

} // namespace tavlo
