// The one write of the open Lift, closing the Lifts, emptying them when the panel hides, and the
// intents of the Lift views.
#include "TavloPanelUI/Lifts/LiftController.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/PanelOverlay.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Lifts/LiftIntent.h"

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
    const std::optional<PanelLift> lift = reads().lift().get();
    const bool endsEdit = lift && lift->liftCase == PanelLift::Case::edit;
    state.editNotifying([&](LiftStates& states) {
        if (EditLiftState* edit = std::get_if<EditLiftState>(&states)) {
            edit->showsDiscardPrompt = false;
            if (endsEdit)
                edit->original.reset();
        }
    });
    // An overlay over the Lift goes first, as Escape would take it.
    panel_->peel();
    panel_->focusQuery();
}

void LiftController::reset()
{
    state.setNotifying(std::monostate());
    previewNote.set(PreviewNoteState{});
}

namespace {

using LiftAction = LiftIntent::Action;

// The Lift each intent belongs to, carried out by one part below; the panel's own stand for what
// every Lift shares. A switch without a default, so an intent added without a place fails to
// compile rather than doing nothing.
enum class IntentLift { panel, edit, info, transform, merge, split };

IntentLift liftOf(LiftAction action)
{
    switch (action) {
    case LiftAction::panelCommand:
    case LiftAction::close:
    case LiftAction::peel:
    case LiftAction::lockClip:
    case LiftAction::unlockClip:
    case LiftAction::openPreviewWindow:
    case LiftAction::dismissFillIn:
        return IntentLift::panel;
    case LiftAction::saveEdit:
    case LiftAction::saveEditAndPaste:
        return IntentLift::edit;
    case LiftAction::finishInfo:
    case LiftAction::finishInfoFilteringBy:
    case LiftAction::submitInfo:
    case LiftAction::changeInfoPinboards:
        return IntentLift::info;
    case LiftAction::addTransform:
    case LiftAction::applyTransform:
    case LiftAction::saveTransformResult:
    case LiftAction::removeTransformStep:
        return IntentLift::transform;
    case LiftAction::pasteMerge:
    case LiftAction::saveMerge:
    case LiftAction::copyMerge:
    case LiftAction::enqueueMerge:
    case LiftAction::reverseMerge:
    case LiftAction::removeMergePart:
    case LiftAction::chooseMergeSeparator:
        return IntentLift::merge;
    case LiftAction::chooseSplitRule:
    case LiftAction::saveSplitAsClips:
    case LiftAction::loadSplitIntoQueue:
        return IntentLift::split;
    }
    return IntentLift::panel;
}

// The panel's commands, closing, locking the clip and its preview window: what any Lift offers.
void performPanelIntent(LiftController& lifts, const LiftIntent& intent)
{
    LiftPanel& panel = lifts.panel();
    switch (intent.action) {
    case LiftAction::panelCommand:
        panel.perform(intent.command);
        break;
    case LiftAction::close:
        lifts.closeLift();
        break;
    case LiftAction::peel:
        panel.perform(PanelCommand::Case::peel);
        break;
    case LiftAction::lockClip:
    case LiftAction::unlockClip:
        if (intent.clip)
            panel.runClipAction(
                ClipAction::simple(intent.action == LiftAction::lockClip ? ClipAction::Simple::lock : ClipAction::Simple::unlock),
                std::vector<ClipID>{*intent.clip});
        break;
    case LiftAction::openPreviewWindow:
        if (intent.clip)
            panel.openPreviewWindow(*intent.clip);
        break;
    case LiftAction::dismissFillIn:
        lifts.close();
        break;
    default:
        break;
    }
}

// The Info Lift's drafts are committed before anything else it was asked for.
void performInfoIntent(LiftController& lifts, const LiftIntent& intent)
{
    lifts.commitInfo();
    switch (intent.action) {
    case LiftAction::finishInfo:
        lifts.closeLift();
        break;
    case LiftAction::finishInfoFilteringBy:
        lifts.closeLift();
        lifts.panel().acceptSuggestion(intent.text);
        break;
    case LiftAction::changeInfoPinboards:
        lifts.panel().showOverlay(PanelOverlay::of(PanelOverlay::Case::addToPinboard));
        break;
    default:
        break;
    }
}

void performTransformIntent(LiftController& lifts, const LiftIntent& intent)
{
    switch (intent.action) {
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
        lifts.removeTransformStep(intent.index);
        break;
    default:
        break;
    }
}

void performMergeIntent(LiftController& lifts, const LiftIntent& intent)
{
    using MergeCommit = LiftController::MergeCommit;
    switch (intent.action) {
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
        lifts.change<MergeLiftState>([&](MergeLiftState& merge) { merge.highlight = intent.index; });
        lifts.removeMergePart();
        break;
    case LiftAction::chooseMergeSeparator:
        lifts.chooseMergeSeparator(intent.index);
        break;
    default:
        break;
    }
}

} // namespace

void LiftController::perform(const LiftIntent& intent)
{
    switch (liftOf(intent.action)) {
    case IntentLift::panel:
        performPanelIntent(*this, intent);
        break;
    case IntentLift::edit:
        commitEdit(intent.action == LiftAction::saveEditAndPaste);
        break;
    case IntentLift::info:
        performInfoIntent(*this, intent);
        break;
    case IntentLift::transform:
        performTransformIntent(*this, intent);
        break;
    case IntentLift::merge:
        performMergeIntent(*this, intent);
        break;
    case IntentLift::split:
        if (intent.action == LiftAction::chooseSplitRule)
            chooseSplitRule(intent.index);
        else
            commitSplitLift(intent.action == LiftAction::loadSplitIntoQueue);
        break;
    }
}

void LiftController::detach(Task<void> task)
{
    spawnDetached(platform().main, std::move(task));
}

} // namespace tavlo
