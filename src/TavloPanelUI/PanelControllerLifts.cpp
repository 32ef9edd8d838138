// Opening, committing and closing the Merge and Info Lifts, the Transform Lift's paste and step
// removal, and the Split Lift's commits and rule stepping. Where the model has no merged text or
// no parts, the clips' listed texts stand in. Results computed off the main turn (a
// merged text, split parts, a transform's diff) are stored only while the Lift still holds what
// they were computed for: a late result of an older state is dropped, never shown.
#include "TavloPanelUI/PanelController.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/LiftFallbacks.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {
namespace {

// Trims the text and maps blank input to none, so "  note " gives "note" while "   " gives no
// value. commitInfo relies on this to turn a field of spaces into a cleared title or note.
std::optional<std::string> trimmedOrNone(const std::string& text)
{
    const std::string_view trimmed = trimmedWhiteSpace(text);
    return trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
}

// Turns the Lift's separator index into merge options that keep the parts in the order given. The
// index is wrapped into range, negative ones too: with 4 choices, -1 becomes (-1 + 4) % 4 = 3 and
// 5 becomes 1. The list of choices must not be empty, as its size is the divisor.
MergeOptions mergeOptionsOf(const LiftState& state)
{
    const auto& choices = LiftState::mergeSeparators();
    const auto count = static_cast<std::int64_t>(choices.size());
    return MergeOptions{choices[static_cast<std::size_t>(((state.mergeSeparator % count) + count) % count)], MergeOptions::Order::selection};
}

// Wraps the rule index the same way as mergeOptionsOf, so any stored index names a rule as long as
// the list has one.
SplitRule splitRuleOf(const LiftState& state)
{
    const auto& choices = LiftState::splitRules();
    const auto count = static_cast<std::int64_t>(choices.size());
    return choices[static_cast<std::size_t>(((state.splitRule % count) + count) % count)];
}

// The listed texts of the parts among the results, in the parts' order; parts not listed are left
// out.
std::vector<std::string> listedTexts(const PanelModel& panel, const std::vector<ClipID>& parts)
{
    // The outer loop runs over the parts, not the results, which is what keeps the parts' order. A
    // part given twice gives its text twice.
    return panel.results.read([&](const auto& results) {
        std::vector<std::string> texts;
        for (const ClipID& part : parts)
            if (const auto found = std::ranges::find(results, part, &ClipSummary::id); found != results.end())
                texts.push_back(found->previewText);
        return texts;
    });
}

// Gives the clip of the open Lift, or none when no Lift or one of another case is open. Ask only
// for cases whose payload is a single ClipID, such as edit, info and split: for one holding a list
// of clips, as merge and transform do, std::get would throw.
std::optional<ClipID> liftClip(const PanelModel& panel, PanelLift::Case liftCase)
{
    const std::optional<PanelLift> lift = panel.lift.get();
    if (!lift || lift->liftCase != liftCase)
        return std::nullopt;
    return std::get<ClipID>(lift->payload);
}

// Computes the merged text for the given parts and options and stores it as the Lift's preview.
// The parameters are taken by value because the coroutine runs on after its caller has returned.
Task<void> storeMergePreview(std::weak_ptr<PanelController> weak, std::vector<ClipID> parts, MergeOptions options)
{
    std::shared_ptr<PanelController> controller = weak.lock();
    if (!controller)
        co_return;
    const std::shared_ptr<PanelModel> panel = controller->app->panel;
    // The strong pointer is dropped before waiting, so a slow merge does not keep a closed panel's
    // controller alive. The panel model is held instead, since the rest of the coroutine still
    // uses it.
    controller.reset();
    std::optional<std::string> text = co_await panel->mergedText(parts, options);
    controller = weak.lock();
    if (!controller)
        co_return;
    // The state is read again after the wait, so changes made to other fields meanwhile are kept
    // when it is written back. Parts and options must both still match: after a reorder or a new
    // separator, the refresh started by that change delivers the preview.
    LiftState state = controller->lifts.get();
    if (state.mergeParts != parts || !(mergeOptionsOf(state) == options))
        co_return;
    state.mergePreview = text ? std::move(*text) : fallbackMergePreview(listedTexts(*panel, parts), options.separator);
    controller->lifts.setNotifying(std::move(state));
}

// Works out the parts for a clip and a rule and stores them for the Split Lift. The raw rule index
// travels along only to recognise a late result; the rule itself comes from the state at the
// start.
Task<void> storeSplitParts(std::weak_ptr<PanelController> weak, ClipID clip, std::int64_t ruleIndex)
{
    std::shared_ptr<PanelController> controller = weak.lock();
    if (!controller)
        co_return;
    const std::shared_ptr<PanelModel> panel = controller->app->panel;
    const SplitRule rule = splitRuleOf(controller->lifts.get());
    controller.reset();
    std::vector<std::string> parts = co_await panel->splitParts(clip, rule);
    controller = weak.lock();
    // Overlapping previews finish in any order: only the one of the Lift's clip and rule is kept.
    if (!controller || liftClip(*panel, PanelLift::Case::split) != clip || controller->lifts.get().splitRule != ruleIndex)
        co_return;
    // An empty answer falls back to splitting the clip's listed text. If the clip is not listed
    // either, the parts stay empty and are stored so.
    if (parts.empty()) {
        const std::vector<std::string> listed = listedTexts(*panel, {clip});
        if (!listed.empty())
            parts = fallbackSplitParts(listed.front(), rule);
    }
    LiftState state = controller->lifts.get();
    state.splitParts = std::move(parts);
    controller->lifts.setNotifying(std::move(state));
}

// Merges and then pastes or copies the stored clip: the newest result holding the merged text.
Task<void> finishMerge(std::weak_ptr<PanelController> weak, std::vector<ClipID> parts, MergeOptions options,
                       PanelController::MergeCommit commit)
{
    std::shared_ptr<PanelController> controller = weak.lock();
    if (!controller)
        co_return;
    const std::shared_ptr<PanelModel> panel = controller->app->panel;
    controller.reset();
    // Queueing takes the separate parts in their order, so no text is merged and the options play
    // no role.
    if (commit == PanelController::MergeCommit::enqueue) {
        co_await panel->enqueue(parts);
        co_return;
    }
    // For paste and copy the text is fetched as well, because it is the only means used below to
    // find the stored clip. Save leaves it unset and ends once the merge is done.
    std::optional<std::string> text;
    if (commit != PanelController::MergeCommit::save)
        text = co_await panel->mergedText(parts, options);
    co_await panel->merge(parts, options);
    if (!text)
        co_return;
    // The lookup compares the listed preview text with the whole merged text and takes the first
    // match. Without a match the merge still stands, but nothing is pasted or copied.
    const std::optional<ClipID> stored = panel->results.read([&](const auto& results) -> std::optional<ClipID> {
        const auto found = std::ranges::find(results, *text, &ClipSummary::previewText);
        return found == results.end() ? std::nullopt : std::optional(found->id);
    });
    controller = weak.lock();
    if (!stored || !controller)
        co_return;
    std::vector<ClipID> merged{*stored};
    if (commit == PanelController::MergeCommit::paste)
        controller->runClipAction(ClipAction::paste(), std::move(merged));
    else
        co_await panel->copyClips(std::move(merged));
}

// Fills in the Info Lift's note once the clip's detail has loaded, for a Lift that was opened
// before the detail was there.
Task<void> completeInfoNote(std::weak_ptr<PanelController> weak, ClipID clip)
{
    std::shared_ptr<PanelController> controller = weak.lock();
    if (!controller)
        co_return;
    Task<void> loading = controller->loadDetail(clip);
    controller.reset();
    co_await std::move(loading);
    controller = weak.lock();
    if (!controller)
        co_return;
    LiftState state = controller->lifts.get();
    const std::shared_ptr<const ClipDetail> detail = controller->details.find(clip);
    // The loaded note is used only if the fields still belong to this clip and the note is still
    // empty. Anything the user typed during the load therefore stays.
    if (state.infoLoadedFor != clip || !state.infoNote.empty() || !detail || !detail->note)
        co_return;
    state.infoNote = *detail->note;
    controller->lifts.setNotifying(std::move(state));
}

} // namespace

// Clears the discard prompt, takes away the topmost layer and gives the focus back to the query
// field.
void PanelController::closeLift()
{
    LiftState state = lifts.get();
    state.showsDiscardPrompt = false;
    // Has to be asked before peel, which may take away the Lift that tells whether an edit was
    // open.
    if (liftClip(*app->panel, PanelLift::Case::edit))
        state.editOriginal.reset();
    lifts.setNotifying(std::move(state));
    // An overlay over the Lift goes first, as Escape would take it.
    app->panel->peel();
    focusQuery();
}

// Starts a merge of the selected clips in selection order. The state is written before the Lift is
// set, so whoever reacts to the new Lift finds its parts, and the preview is asked for last
// because it reads both parts and separator from that state.
void PanelController::openMergeLift()
{
    std::vector<ClipID> parts = app->panel->orderedSelection();
    if (parts.empty())
        return;
    LiftState state = lifts.get();
    state.mergeParts = parts;
    state.mergeHighlight = 0;
    state.mergePreview.reset();
    const MergeSeparatorPreference preferred = app->preferences->mergeSeparator.get();
    // A custom separator is not looked up among the choices. In that case, and when the preferred
    // one is not in the list, the index from the last use stays.
    if (preferred.kind() != MergeSeparatorPreference::Case::custom) {
        const auto& choices = LiftState::mergeSeparators();
        if (const auto found = std::ranges::find(choices, preferred.separator()); found != choices.end())
            state.mergeSeparator = found - choices.begin();
    }
    lifts.setNotifying(std::move(state));
    app->panel->lift.set(PanelLift{PanelLift::Case::merge, std::move(parts)});
    refreshMergePreview();
}

// Starts a preview for the parts and separator as stored now. Callers must store their changes in
// lifts first; otherwise the preview is computed for the old ones.
void PanelController::refreshMergePreview()
{
    const LiftState& state = lifts.get();
    detach(storeMergePreview(weak_from_this(), state.mergeParts, mergeOptionsOf(state)));
}

void PanelController::cycleMergeSeparator(bool forward)
{
    LiftState state = lifts.get();
    const auto count = static_cast<std::int64_t>(LiftState::mergeSeparators().size());
    // Going back adds count - 1 instead of subtracting 1, so the index never turns negative: with
    // 4 separators, 0 goes back to (0 + 3) % 4 = 3, and 3 goes forward to 0.
    state.mergeSeparator = (state.mergeSeparator + (forward ? 1 : count - 1)) % count;
    lifts.setNotifying(std::move(state));
    refreshMergePreview();
}

// Takes the highlighted part out of the merge; the clip itself is not deleted. Removing the last
// remaining part closes the Lift.
void PanelController::removeMergePart()
{
    LiftState state = lifts.get();
    const auto count = static_cast<std::int64_t>(state.mergeParts.size());
    if (state.mergeHighlight < 0 || state.mergeHighlight >= count)
        return;
    state.mergeParts.erase(state.mergeParts.begin() + state.mergeHighlight);
    // The count is from before the removal, so the last valid index is now count - 2. Of 3 parts
    // with highlight 2, two remain and the highlight becomes 1; with highlight 0 it stays and
    // covers the part that moved up. For a single part the inner max keeps the upper bound at 0,
    // as clamp needs bounds in order.
    state.mergeHighlight = std::clamp<std::int64_t>(state.mergeHighlight, 0, std::max<std::int64_t>(count - 2, 0));
    std::vector<ClipID> parts = state.mergeParts;
    lifts.setNotifying(std::move(state));
    if (parts.empty()) {
        closeLift();
        return;
    }
    // The parts live both in lifts and in the Lift's payload, so each change to them is written to
    // both.
    app->panel->lift.set(PanelLift{PanelLift::Case::merge, std::move(parts)});
    refreshMergePreview();
}

// Exchanges the highlighted part with the one at the offset and lets the highlight follow it.
// There is no wrapping: at either end a step outward does nothing.
void PanelController::moveMergePart(std::int64_t offset)
{
    LiftState state = lifts.get();
    const auto count = static_cast<std::int64_t>(state.mergeParts.size());
    const std::int64_t target = state.mergeHighlight + offset;
    if (state.mergeHighlight < 0 || state.mergeHighlight >= count || target < 0 || target >= count)
        return;
    std::swap(state.mergeParts[static_cast<std::size_t>(state.mergeHighlight)], state.mergeParts[static_cast<std::size_t>(target)]);
    state.mergeHighlight = target;
    std::vector<ClipID> parts = state.mergeParts;
    lifts.setNotifying(std::move(state));
    app->panel->lift.set(PanelLift{PanelLift::Case::merge, std::move(parts)});
    refreshMergePreview();
}

// Turns the order of the parts round. The old preview stays in place until the one for the new
// order arrives.
void PanelController::reverseMergeParts()
{
    LiftState state = lifts.get();
    std::ranges::reverse(state.mergeParts);
    std::vector<ClipID> parts = state.mergeParts;
    lifts.setNotifying(std::move(state));
    app->panel->lift.set(PanelLift{PanelLift::Case::merge, std::move(parts)});
    refreshMergePreview();
}

void PanelController::commitMergeLift(MergeCommit commit)
{
    const LiftState& state = lifts.get();
    if (state.mergeParts.empty())
        return;
    // Parts and options are copied before the Lift is peeled away, so the merge works with what
    // was shown at the commit.
    std::vector<ClipID> parts = state.mergeParts;
    const MergeOptions options = mergeOptionsOf(state);
    app->panel->peel();
    detach(finishMerge(weak_from_this(), std::move(parts), options, commit));
}

// Opens the Info Lift on the focused clip with the title and note known so far. A detail not yet
// loaded leaves the note empty, and completeInfoNote fills it in later.
void PanelController::openInfoLift()
{
    const std::optional<ClipID> clip = app->panel->focused.get();
    if (!clip)
        return;
    const std::optional<ClipSummary> summary = app->panel->focusedSummary();
    const std::shared_ptr<const ClipDetail> detail = details.find(*clip);
    LiftState state = lifts.get();
    state.infoTitle = summary && summary->title ? *summary->title : std::string();
    state.infoNote = detail && detail->note ? *detail->note : std::string();
    // Ties the two text fields to their clip: commitInfo and completeInfoNote both refuse to act
    // when it differs from theirs.
    state.infoLoadedFor = *clip;
    lifts.setNotifying(std::move(state));
    app->panel->lift.set(PanelLift{PanelLift::Case::info, *clip});
    detach(completeInfoNote(weak_from_this(), *clip));
}

// Saves the title and the note separately, each only if it differs from what is stored, so an
// unchanged field causes no action. The Lift stays open.
void PanelController::commitInfo()
{
    const std::optional<ClipID> clip = liftClip(*app->panel, PanelLift::Case::info);
    const LiftState& state = lifts.get();
    if (!clip || state.infoLoadedFor != clip)
        return;
    const std::optional<std::string> title = trimmedOrNone(state.infoTitle);
    const std::optional<std::string> note = trimmedOrNone(state.infoNote);
    const std::optional<std::string> storedTitle = app->panel->results.read([&](const auto& results) -> std::optional<std::string> {
        const auto found = std::ranges::find(results, *clip, &ClipSummary::id);
        return found == results.end() ? std::nullopt : found->title;
    });
    // No title and an empty title count as equal here, so leaving an untitled clip's field blank
    // renames nothing. Clearing an existing title runs a rename to none.
    if (title.value_or("") != storedTitle.value_or(""))
        runClipAction(ClipAction{ClipAction::Rename{title}}, std::vector<ClipID>{*clip});
    const std::shared_ptr<const ClipDetail> detail = details.find(*clip);
    // While the detail is not loaded, the stored note counts as none. An empty field then writes
    // nothing, so a note that has not been shown yet is not erased.
    const std::optional<std::string> storedNote = detail ? detail->note : std::nullopt;
    if (note.value_or("") == storedNote.value_or(""))
        return;
    runClipAction(ClipAction{ClipAction::Annotate{note}}, std::vector<ClipID>{*clip});
    // Brings the cached detail in line, so the next commit compares with the note just saved. The
    // exchange returns the old note, which makes the result true only for a real change.
    details.change(*clip, [&](ClipDetail& loaded) { return std::exchange(loaded.note, note) != note; });
}

void PanelController::applyTransformLift()
{
    const std::optional<PanelLift> lift = app->panel->lift.get();
    if (!lift || lift->liftCase != PanelLift::Case::transform)
        return;
    // The steps as they are now: a change after the click must not reach this paste.
    std::vector<TransformID> steps = lifts.get().transforms;
    // The clips come from the Lift's payload, fixed when it was opened, not from the present
    // selection. They are copied before peel takes the Lift away.
    std::vector<ClipID> clips = std::get<std::vector<ClipID>>(lift->payload);
    app->panel->peel();
    runClipAction(ClipAction::paste(std::nullopt, std::move(steps)), std::move(clips));
}

// Removes one step and refreshes the preview for the remaining ones, or closes the Lift when none
// is left. An index outside the steps does nothing.
void PanelController::removeTransformStep(std::int64_t index)
{
    const std::optional<PanelLift> lift = app->panel->lift.get();
    LiftState state = lifts.get();
    if (!lift || lift->liftCase != PanelLift::Case::transform || index < 0 || index >= static_cast<std::int64_t>(state.transforms.size()))
        return;
    state.transforms.erase(state.transforms.begin() + index);
    const bool emptied = state.transforms.empty();
    lifts.setNotifying(std::move(state));
    if (emptied)
        closeLift();
    else
        refreshTransformPreview(std::get<std::vector<ClipID>>(lift->payload));
}

void PanelController::commitSplitLift(bool toQueue)
{
    const std::optional<ClipID> clip = liftClip(*app->panel, PanelLift::Case::split);
    if (!clip)
        return;
    // Clip and rule are both read before peel, since the clip can be found only while the Split
    // Lift is open.
    const SplitRule rule = splitRuleOf(lifts.get());
    app->panel->peel();
    detach(app->panel->split(*clip, rule, toQueue));
}

// Steps through the rules with the same wrap as cycleMergeSeparator. The new index is stored
// before the refresh, which reads it back from lifts; without an open Split Lift only the index
// changes.
void PanelController::cycleSplitRule(bool forward)
{
    LiftState state = lifts.get();
    const auto count = static_cast<std::int64_t>(LiftState::splitRules().size());
    state.splitRule = (state.splitRule + (forward ? 1 : count - 1)) % count;
    lifts.setNotifying(std::move(state));
    if (const std::optional<ClipID> clip = liftClip(*app->panel, PanelLift::Case::split))
        refreshSplitParts(*clip);
}

void PanelController::refreshSplitParts(ClipID clip)
{
    detach(storeSplitParts(weak_from_this(), clip, lifts.get().splitRule));
}

} // namespace tavlo
