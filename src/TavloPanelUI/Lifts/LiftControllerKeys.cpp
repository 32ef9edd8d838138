// The keys of the open Lift. The Edit, Transform, Merge, Split and Info Lifts read their tables
// (LiftKeys.h), the same ones their footers name; the Preview Lift walks the clips with the arrows
// and zooms an image with the panel's size keys, and the Fill In Lift leaves every key but Esc to
// its form. The Transform, Merge and Split Lifts take every key while open: nothing under them
// may act on a key they do not use; only the Transform Lift, which gives Tab no meaning of its
// own, leaves Tab to step among its controls.
#include "TavloPanelUI/Lifts/LiftController.h"

#include "TavloAppCore/FocusMove.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloAppCore/PanelOverlay.h"
#include "TavloPanelUI/Controller/PanelCommand.h"
#include "TavloPanelUI/Keys/PanelKeyPressMatching.h"
#include "TavloPanelUI/Lifts/LiftKeys.h"
#include "TavloPanelUI/Query/FindBarCommand.h"
#include "TavloPanelUI/Query/FindableTextEditor.h"

namespace tavlo {
namespace {

using Modifiers = PanelKeyPress::Modifiers;
using KeyCase = PanelKeyPress::Key::Case;

bool stepsFocus(const PanelKeyPress& press)
{
    return is(press, KeyCase::tab) || is(press, KeyCase::tab, Modifiers::shift);
}

} // namespace

std::optional<bool> LiftController::handleKey(const PanelKeyPress& press, ui::LayoutDirection direction)
{
    const std::optional<PanelLift> lift = reads().lift().get();
    if (!lift)
        return std::nullopt;
    switch (lift->liftCase) {
    case PanelLift::Case::preview:
        return handlePreviewKey(press, direction);
    case PanelLift::Case::edit:
        return handleEditKey(press);
    case PanelLift::Case::transform:
        // Tab and Shift+Tab step among the Lift's controls, and Space presses the one focused
        // (it came to them first, on the focus chain); every other key is the Lift's.
        if (stepsFocus(press))
            return false;
        handleTransformKey(press);
        return true;
    case PanelLift::Case::merge:
        handleMergeKey(press);
        return true;
    case PanelLift::Case::split:
        handleSplitKey(press);
        return true;
    case PanelLift::Case::fillIn:
        if (press.key.keyCase != KeyCase::escape)
            return false;
        closeLift();
        return true;
    case PanelLift::Case::info:
        return handleInfoKey(press);
    }
    return false;
}

std::optional<bool> LiftController::claimKey(const PanelKeyPress& press)
{
    const std::optional<PanelLift> lift = reads().lift().get();
    if (!lift || !LiftKeys::takesEveryKey(lift->liftCase) || reads().overlay().get())
        return std::nullopt;
    if (is(press, KeyCase::space) || (lift->liftCase == PanelLift::Case::transform && stepsFocus(press)))
        return std::nullopt;
    return handleKey(press, ui::LayoutDirection::leftToRight);
}

std::optional<bool> LiftController::handlePreviewKey(const PanelKeyPress& press, ui::LayoutDirection direction)
{
    if (is(press, KeyCase::escape) || isCharacter(press, "y", Modifiers::ctrl)
        || (is(press, KeyCase::space) && panel_->typedQuery().empty())) {
        closeLift();
        return true;
    }
    if (is(press, KeyCase::up) || is(press, KeyCase::down)) {
        panel_->moveFocus(is(press, KeyCase::up) ? FocusMove::previous() : FocusMove::next());
        previewFocusedClip();
        return true;
    }
    if (is(press, KeyCase::left) || is(press, KeyCase::right)) {
        if (panel_->isShelf())
            panel_->perform(PanelCommand::moveVisual(
                is(press, KeyCase::left) ? PanelCommand::VisualDirection::left : PanelCommand::VisualDirection::right, direction));
        previewFocusedClip();
        return true;
    }
    return handleImageZoomKey(press, direction);
}

std::optional<bool> LiftController::handleImageZoomKey(const PanelKeyPress& press, ui::LayoutDirection direction)
{
    const std::optional<PanelLift> lift = reads().lift().get();
    const ClipID* clip = lift ? std::get_if<ClipID>(&lift->payload) : nullptr;
    if (!clip)
        return std::nullopt;
    const bool plainImage = reads().results().read([&](const auto& results) {
        const auto found = std::ranges::find(results, *clip, &ClipSummary::id);
        return found != results.end() && found->kind == ContentKind::image && found->sensitivity == Sensitivity::none;
    });
    if (!plainImage)
        return std::nullopt;
    const std::optional<PanelCommand> command = panel_->command(press, direction);
    if (command == PanelCommand(PanelCommand::Case::larger) || command == PanelCommand(PanelCommand::Case::smaller)) {
        panel_->zoomImage(command->commandCase == PanelCommand::Case::larger);
        return true;
    }
    return std::nullopt;
}

void LiftController::previewFocusedClip()
{
    if (const std::optional<ClipID> focused = reads().focused().get())
        open(PanelLift{PanelLift::Case::preview, *focused});
}

std::optional<bool> LiftController::handleEditKey(const PanelKeyPress& press)
{
    // Esc peels the innermost layer first: an open find bar before the Lift.
    if (is(press, KeyCase::escape) && FindableTextEditor::closeFindBar())
        return true;
    const std::optional<LiftKeys::Edit> action = LiftKeys::action(LiftKeys::edit(), press);
    if (!action) {
        // The editor's find bar takes the finder's keys; every other key goes on to the editor.
        const std::optional<FindBarCommand> command = findBarCommand(press);
        return command && FindableTextEditor::showFindBar(*command);
    }
    if (*action != LiftKeys::Edit::close) {
        commitEdit(*action == LiftKeys::Edit::saveAndPaste);
        return true;
    }
    const bool asks = read<EditLiftState>([](const EditLiftState& edit) { return edit.hasEdits() && !edit.showsDiscardPrompt; });
    if (asks)
        change<EditLiftState>([](EditLiftState& edit) { edit.showsDiscardPrompt = true; });
    else
        closeLift();
    return true;
}

std::optional<bool> LiftController::handleInfoKey(const PanelKeyPress& press)
{
    const std::optional<LiftKeys::Info> action = LiftKeys::action(LiftKeys::info(), press);
    if (!action)
        return false;
    commitInfo();
    if (*action == LiftKeys::Info::done)
        closeLift();
    else
        panel_->showOverlay(
            PanelOverlay::of(*action == LiftKeys::Info::pinboards ? PanelOverlay::Case::addToPinboard : PanelOverlay::Case::tags));
    return true;
}

void LiftController::handleTransformKey(const PanelKeyPress& press)
{
    using Action = LiftKeys::Transform;
    const std::optional<Action> action = LiftKeys::action(LiftKeys::transform(), press);
    if (!action)
        return;
    switch (*action) {
    case Action::close:
        closeLift();
        break;
    case Action::paste:
        applyTransformLift();
        break;
    case Action::removeLastStep:
        removeTransformStep(
            read<TransformLiftState>([](const TransformLiftState& transform) { return static_cast<std::int64_t>(transform.steps.size()); })
            - 1);
        break;
    case Action::addTransform:
        panel_->showOverlay(PanelOverlay::actions(true));
        break;
    case Action::saveAsNewClip:
        saveTransformResult();
        break;
    }
}

void LiftController::handleMergeKey(const PanelKeyPress& press)
{
    using Action = LiftKeys::Merge;
    const std::optional<Action> action = LiftKeys::action(LiftKeys::merge(), press);
    if (!action)
        return;
    switch (*action) {
    case Action::paste:
        commitMergeLift(MergeCommit::paste);
        break;
    case Action::save:
        commitMergeLift(MergeCommit::save);
        break;
    case Action::copy:
        commitMergeLift(MergeCommit::copy);
        break;
    case Action::enqueue:
        commitMergeLift(MergeCommit::enqueue);
        break;
    case Action::nextSeparator:
    case Action::previousSeparator:
        cycleMergeSeparator(*action == Action::nextSeparator);
        break;
    case Action::close:
        closeLift();
        break;
    case Action::removePart:
        removeMergePart();
        break;
    case Action::movePartUp:
    case Action::movePartDown:
        moveMergePart(*action == Action::movePartUp ? -1 : 1);
        break;
    case Action::highlightPrevious:
    case Action::highlightNext:
        moveMergeHighlight(*action == Action::highlightPrevious ? -1 : 1);
        break;
    }
}

void LiftController::handleSplitKey(const PanelKeyPress& press)
{
    using Action = LiftKeys::Split;
    const std::optional<Action> action = LiftKeys::action(LiftKeys::split(), press);
    if (!action)
        return;
    switch (*action) {
    case Action::loadQueue:
    case Action::saveAsClips:
        commitSplitLift(*action == Action::loadQueue);
        break;
    case Action::nextRule:
    case Action::previousRule:
        cycleSplitRule(*action == Action::nextRule);
        break;
    case Action::close:
        closeLift();
        break;
    }
}

} // namespace tavlo
