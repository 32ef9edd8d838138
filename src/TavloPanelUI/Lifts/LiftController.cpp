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

namespace {

using LiftAction = LiftErrand::Action;

// The Lift each errand belongs to, carried out by one part below; the panel's own stand for what
// every Lift shares. A switch without a default, so an errand added without a place fails to
// compile rather than doing nothing.
enum class ErrandLift { panel, edit, info, transform, merge, split };

ErrandLift liftOf(LiftAction action)
{
    switch (action) {
    case LiftAction::panelCommand:
    case LiftAction::close:
    case LiftAction::peel:
    case LiftAction::lockClip:
    case LiftAction::unlockClip:
    case LiftAction::openPreviewWindow:
    case LiftAction::dismissFillIn:
        return ErrandLift::panel;
    case LiftAction::saveEdit:
    case LiftAction::saveEditAndPaste:
        return ErrandLift::edit;
    case LiftAction::finishInfo:
    case LiftAction::finishInfoFilteringBy:
    case LiftAction::submitInfo:
    case LiftAction::changeInfoPinboards:
        return ErrandLift::info;
    case LiftAction::addTransform:
    case LiftAction::applyTransform:
    case LiftAction::saveTransformResult:
    case LiftAction::removeTransformStep:
        return ErrandLift::transform;
    case LiftAction::pasteMerge:
    case LiftAction::saveMerge:
    case LiftAction::copyMerge:
    case LiftAction::enqueueMerge:
    case LiftAction::reverseMerge:
    case LiftAction::removeMergePart:
    case LiftAction::chooseMergeSeparator:
        return ErrandLift::merge;
    case LiftAction::chooseSplitRule:
    case LiftAction::saveSplitAsClips:
    case LiftAction::loadSplitIntoQueue:
        return ErrandLift::split;
    }
    return ErrandLift::panel;
}

// The panel's commands, closing, locking the clip and its preview window: what any Lift offers.
void performPanelErrand(LiftController& lifts, const LiftErrand& errand)
{
    LiftPanel& panel = lifts.panel();
    switch (errand.action) {
    case LiftAction::panelCommand:
        panel.perform(errand.command);
        break;
    case LiftAction::close:
        lifts.closeLift();
        break;
    case LiftAction::peel:
        panel.perform(PanelCommand::Case::peel);
        break;
    case LiftAction::lockClip:
    case LiftAction::unlockClip:
        if (errand.clip)
            panel.runClipAction(
                ClipAction::simple(errand.action == LiftAction::lockClip ? ClipAction::Simple::lock : ClipAction::Simple::unlock),
                std::vector<ClipID>{*errand.clip});
        break;
    case LiftAction::openPreviewWindow:
        if (errand.clip)
            panel.openPreviewWindow(*errand.clip);
        break;
    case LiftAction::dismissFillIn:
        lifts.close();
        break;
    default:
        break;
    }
}

// The Info Lift's drafts are committed before anything else it was asked for.
void performInfoErrand(LiftController& lifts, const LiftErrand& errand)
{
    lifts.commitInfo();
    switch (errand.action) {
    case LiftAction::finishInfo:
        lifts.closeLift();
        break;
    case LiftAction::finishInfoFilteringBy:
        lifts.closeLift();
        lifts.panel().acceptSuggestion(errand.text);
        break;
    case LiftAction::changeInfoPinboards:
        lifts.panel().showOverlay(PanelOverlay::of(PanelOverlay::Case::addToPinboard));
        break;
    default:
        break;
    }
}

void performTransformErrand(LiftController& lifts, const LiftErrand& errand)
{
    switch (errand.action) {
    case LiftAction::addTransform:
        lifts.panel().showOverlay(PanelOverlay::actions(true));
        break;
    case LiftAction::applyTransform:
        lifts.applyTransformLift();
        break;
    case LiftAction::saveTransformResult:
        lifts.saveTransformResult();
        break;
    case LiftAction::removeTransformStep:
        lifts.removeTransformStep(errand.index);
        break;
    default:
        break;
    }
}

void performMergeErrand(LiftController& lifts, const LiftErrand& errand)
{
    using MergeCommit = LiftController::MergeCommit;
    switch (errand.action) {
    case LiftAction::pasteMerge:
        lifts.commitMergeLift(MergeCommit::paste);
        break;
    case LiftAction::saveMerge:
        lifts.commitMergeLift(MergeCommit::save);
        break;
    case LiftAction::copyMerge:
        lifts.commitMergeLift(MergeCommit::copy);
        break;
    case LiftAction::enqueueMerge:
        lifts.commitMergeLift(MergeCommit::enqueue);
        break;
    case LiftAction::reverseMerge:
        lifts.reverseMergeParts();
        break;
    case LiftAction::removeMergePart:
        lifts.change<MergeLiftState>([&](MergeLiftState& merge) { merge.highlight = errand.index; });
        lifts.removeMergePart();
        break;
    case LiftAction::chooseMergeSeparator:
        lifts.chooseMergeSeparator(errand.index);
        break;
    default:
        break;
    }
}

} // namespace

void LiftController::perform(const LiftErrand& errand)
{
    switch (liftOf(errand.action)) {
    case ErrandLift::panel:
        performPanelErrand(*this, errand);
        break;
    case ErrandLift::edit:
        commitEdit(errand.action == LiftAction::saveEditAndPaste);
        break;
    case ErrandLift::info:
        performInfoErrand(*this, errand);
        break;
    case ErrandLift::transform:
        performTransformErrand(*this, errand);
        break;
    case ErrandLift::merge:
        performMergeErrand(*this, errand);
        break;
    case ErrandLift::split:
        if (errand.action == LiftAction::chooseSplitRule)
            chooseSplitRule(errand.index);
        else
            commitSplitLift(errand.action == LiftAction::loadSplitIntoQueue);
        break;
    }
}

void LiftController::detach(Task<void> task)
{
    spawnDetached(platform().main, std::move(task));
}

} // namespace tavlo
