// Opening, committing and closing the Merge and Info Lifts, the Transform Lift's paste and step
// removal, and the Split Lift's commits and rule stepping. Where the model has no merged text or
// no parts, the clips' listed texts stand in.
#include "TavloPanelUI/Lifts/LiftController.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/ClipWork.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPanelUI/Lifts/LiftFallbacks.h"
#include "TavloPanelUI/LoadedDetails.h"
#include "TavloSettings/MergeSeparatorPreference.h"

#include <algorithm>

namespace tavlo {
namespace {

// Yields nothing for text that is empty or white space, so a blank field counts as no value: "  hi
// " gives "hi", "   " gives none. The trimmed view points into `text`, so it is copied into a
// string of its own before returning.
std::optional<std::string> trimmedOrNone(const std::string& text)
{
    const std::string_view trimmed = trimmedWhiteSpace(text);
    return trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
}

// The listed texts of the parts among the results, in the parts' order; parts not listed are left
// out.
std::vector<std::string> listedTexts(const LiftReads& reads, const std::vector<ClipID>& parts)
{
    return reads.results().read([&](const auto& results) {
        // The texts are copied out inside the read, so the caller holds nothing that points into
        // the results. A part named twice gives its text twice.
        std::vector<std::string> texts;
        for (const ClipID& part : parts)
            if (const auto found = std::ranges::find(results, part, &ClipSummary::id); found != results.end())
                texts.push_back(found->previewText);
        return texts;
    });
}

// The clip of the open Lift when it is a `liftCase` Lift, else none. Ask it just for Lifts opened
// on a single clip: merge and transform carry a list of clips, and `std::get` throws on that.
std::optional<ClipID> liftClip(const LiftReads& reads, PanelLift::Case liftCase)
{
    const std::optional<PanelLift> lift = reads.lift().get();
    if (!lift || lift->liftCase != liftCase)
        return std::nullopt;
    return std::get<ClipID>(lift->payload);
}

// Computes the merged text and stores it as the preview. The parts and options come by value,
// since the coroutine outlives the call that started it and compares them with the state
// afterwards.
Task<void> storeMergePreview(std::weak_ptr<LiftController> weak, std::vector<ClipID> parts, MergeOptions options)
{
    std::shared_ptr<LiftController> lifts = weak.lock();
    if (!lifts)
        co_return;
    const std::shared_ptr<ClipWork> panel = lifts->panel().clipWork();
    // The strong reference is dropped before the wait, so a slow merge does not keep the
    // controller alive. The work object is held on its own and lets the call finish.
    lifts.reset();
    std::optional<std::string> text = co_await panel->mergedText(parts, options);
    lifts = weak.lock();
    if (!lifts)
        co_return;
    // Had the user changed the separator or the order while the text was being computed, parts or
    // options now differ and this result is dropped; that change started a computation of its own.
    if (!lifts->read<MergeLiftState>([&](const MergeLiftState& state) { return state.parts == parts && state.options() == options; }))
        co_return;
    std::string preview = text ? std::move(*text) : fallbackMergePreview(listedTexts(lifts->reads(), parts), options.separator);
    lifts->change<MergeLiftState>([&](MergeLiftState& state) { state.preview = std::move(preview); });
}

// Computes the parts of the clip under the chosen rule and stores them. `ruleIndex` is the rule
// chosen when the work was asked for, and serves afterwards to tell whether the result still fits.
Task<void> storeSplitParts(std::weak_ptr<LiftController> weak, ClipID clip, std::int64_t ruleIndex)
{
    std::shared_ptr<LiftController> lifts = weak.lock();
    if (!lifts)
        co_return;
    const std::shared_ptr<ClipWork> panel = lifts->panel().clipWork();
    const SplitRule rule = lifts->current<SplitLiftState>().chosenRule();
    lifts.reset();
    std::vector<std::string> parts = co_await panel->splitParts(clip, rule);
    lifts = weak.lock();
    // Overlapping previews finish in any order: only the one of the Lift's clip and rule is kept.
    if (!lifts || liftClip(lifts->reads(), PanelLift::Case::split) != clip
        || lifts->read<SplitLiftState>([](const SplitLiftState& state) { return state.rule; }) != ruleIndex)
        co_return;
    // No parts from the model means splitting the listed text instead. If the clip is not among
    // the results either, the empty list is stored, which clears the parts of an earlier rule.
    if (parts.empty()) {
        const std::vector<std::string> listed = listedTexts(lifts->reads(), {clip});
        if (!listed.empty())
            parts = fallbackSplitParts(listed.front(), rule);
    }
    lifts->change<SplitLiftState>([&](SplitLiftState& state) { state.parts = std::move(parts); });
}

// Merges and then pastes or copies the stored clip: the newest result holding the merged text.
Task<void> finishMerge(std::weak_ptr<LiftController> weak, std::vector<ClipID> parts, MergeOptions options,
                       LiftController::MergeCommit commit)
{
    std::shared_ptr<LiftController> lifts = weak.lock();
    if (!lifts)
        co_return;
    const std::shared_ptr<ClipWork> panel = lifts->panel().clipWork();
    lifts.reset();
    // Queueing takes the parts as they are: nothing is merged or stored, and the controller is not
    // needed again.
    if (commit == LiftController::MergeCommit::enqueue) {
        co_await panel->enqueue(parts);
        co_return;
    }
    // The text is needed just to find the stored clip again for paste and copy, so saving skips it
    // and ends at the check after the merge.
    std::optional<std::string> text;
    if (commit != LiftController::MergeCommit::save)
        text = co_await panel->mergedText(parts, options);
    co_await panel->merge(parts, options);
    if (!text)
        co_return;
    lifts = weak.lock();
    if (!lifts)
        co_return;
    // Looked up after the merge has been awaited, because the stored clip cannot be listed before.
    // The search takes the first result whose listed text equals the merged text; with no match
    // nothing is pasted or copied.
    const std::optional<ClipID> stored = lifts->reads().results().read([&](const auto& results) -> std::optional<ClipID> {
        const auto found = std::ranges::find(results, *text, &ClipSummary::previewText);
        return found == results.end() ? std::nullopt : std::optional(found->id);
    });
    if (!stored)
        co_return;
    std::vector<ClipID> merged{*stored};
    // Enqueue and save have returned by now, so the other branch is copy.
    if (commit == LiftController::MergeCommit::paste)
        lifts->panel().runClipAction(ClipAction::paste(), std::move(merged));
    else
        co_await panel->copyClips(std::move(merged));
}

// Fills in the note of an Info Lift that opened before the clip's detail was loaded.
Task<void> completeInfoNote(std::weak_ptr<LiftController> weak, ClipID clip)
{
    std::shared_ptr<LiftController> lifts = weak.lock();
    if (!lifts)
        co_return;
    // The task is made while the controller is held, then awaited after letting go of it, so the
    // load does not keep the controller alive.
    Task<void> loading = lifts->panel().loadDetail(clip);
    lifts.reset();
    co_await std::move(loading);
    lifts = weak.lock();
    if (!lifts)
        co_return;
    const std::shared_ptr<const ClipDetail> detail = lifts->details().find(clip);
    // A note typed during the load wins, and a state filled for another clip is left alone.
    const bool stillEmpty =
        lifts->read<InfoLiftState>([&](const InfoLiftState& state) { return state.loadedFor == clip && state.note.empty(); });
    if (!stillEmpty || !detail || !detail->note)
        co_return;
    lifts->change<InfoLiftState>([&](InfoLiftState& state) { state.note = *detail->note; });
}

} // namespace

void LiftController::openMergeLift()
{
    std::vector<ClipID> parts = reads().orderedSelection();
    if (parts.empty())
        return;
    // The separator used last is carried over while a merge state is still held; after another
    // Lift's state it is the default. It has to be read before `state` is replaced below.
    MergeLiftState opened{.parts = parts, .separator = current<MergeLiftState>().separator};
    const MergeSeparatorPreference preferred = reads().mergeSeparator();
    // A preferred separator that is one of the choices overrides the one carried over. A custom
    // one, or one not among the choices, leaves it as it was.
    if (preferred.kind() != MergeSeparatorPreference::Case::custom) {
        const auto& choices = MergeLiftState::separators();
        if (const auto found = std::ranges::find(choices, preferred.separator()); found != choices.end())
            opened.separator = found - choices.begin();
    }
    // The state goes in before the Lift opens, so views that react to the opening find its parts.
    // The refresh comes last because it reads parts and options from that state.
    state.setNotifying(std::move(opened));
    open(PanelLift{PanelLift::Case::merge, std::move(parts)});
    refreshMergePreview();
}

void LiftController::refreshMergePreview()
{
    const MergeLiftState merge = current<MergeLiftState>();
    detach(storeMergePreview(panel_->weakLifts(), merge.parts, merge.options()));
}

void LiftController::cycleMergeSeparator(bool forward)
{
    const auto count = static_cast<std::int64_t>(MergeLiftState::separators().size());
    // Stepping back adds `count - 1` rather than subtracting 1, which keeps the remainder from
    // going negative: with four choices, back from 0 is (0 + 3) % 4 = 3.
    change<MergeLiftState>([&](MergeLiftState& merge) { merge.separator = (merge.separator + (forward ? 1 : count - 1)) % count; });
    refreshMergePreview();
}

void LiftController::chooseMergeSeparator(std::int64_t index)
{
    change<MergeLiftState>([&](MergeLiftState& merge) { merge.separator = index; });
    refreshMergePreview();
}

// Removes the highlighted part; a highlight outside the list changes nothing. The open Lift
// carries the parts too, so it is opened again with the shorter list to keep both in step.
void LiftController::removeMergePart()
{
    MergeLiftState merge = current<MergeLiftState>();
    const auto count = static_cast<std::int64_t>(merge.parts.size());
    if (merge.highlight < 0 || merge.highlight >= count)
        return;
    merge.parts.erase(merge.parts.begin() + merge.highlight);
    // `count` is the size before the removal, so `count - 2` is the new last index. Removing the
    // last of three parts moves the highlight from 2 to 1; removing the sole part gives 0.
    merge.highlight = std::clamp<std::int64_t>(merge.highlight, 0, std::max<std::int64_t>(count - 2, 0));
    std::vector<ClipID> parts = merge.parts;
    state.setNotifying(std::move(merge));
    if (parts.empty()) {
        closeLift();
        return;
    }
    open(PanelLift{PanelLift::Case::merge, std::move(parts)});
    refreshMergePreview();
}

// Swaps the highlighted part with the one `offset` away, and the highlight follows it: A, B, C
// with highlight 0 and offset 1 becomes B, A, C with highlight 1. A move past either end is
// ignored, not wrapped.
void LiftController::moveMergePart(std::int64_t offset)
{
    MergeLiftState merge = current<MergeLiftState>();
    const auto count = static_cast<std::int64_t>(merge.parts.size());
    const std::int64_t target = merge.highlight + offset;
    if (merge.highlight < 0 || merge.highlight >= count || target < 0 || target >= count)
        return;
    std::swap(merge.parts[static_cast<std::size_t>(merge.highlight)], merge.parts[static_cast<std::size_t>(target)]);
    merge.highlight = target;
    std::vector<ClipID> parts = merge.parts;
    state.setNotifying(std::move(merge));
    open(PanelLift{PanelLift::Case::merge, std::move(parts)});
    refreshMergePreview();
}

void LiftController::reverseMergeParts()
{
    std::vector<ClipID> parts;
    change<MergeLiftState>([&](MergeLiftState& merge) {
        std::ranges::reverse(merge.parts);
        parts = merge.parts;
    });
    open(PanelLift{PanelLift::Case::merge, std::move(parts)});
    refreshMergePreview();
}

// Stops at the ends: with three parts, 2 + 1 is held at 2. The parts and their order stay the
// same, so the merged text needs no refresh.
void LiftController::moveMergeHighlight(std::int64_t offset)
{
    change<MergeLiftState>([&](MergeLiftState& merge) {
        const std::int64_t last = std::max<std::int64_t>(static_cast<std::int64_t>(merge.parts.size()) - 1, 0);
        merge.highlight = std::clamp<std::int64_t>(merge.highlight + offset, 0, last);
    });
}

void LiftController::commitMergeLift(MergeCommit commit)
{
    // Copied before the Lift is peeled away, so the merge uses the parts and separator as they
    // stood at the commit.
    const MergeLiftState merge = current<MergeLiftState>();
    if (merge.parts.empty())
        return;
    panel_->peel();
    detach(finishMerge(panel_->weakLifts(), merge.parts, merge.options(), commit));
}

void LiftController::openInfoLift()
{
    const std::optional<ClipID> clip = reads().focused().get();
    if (!clip)
        return;
    const std::optional<ClipSummary> summary = reads().focusedSummary();
    const std::shared_ptr<const ClipDetail> detail = details().find(*clip);
    // The note stays empty when the detail is not loaded yet; `completeInfoNote` then supplies it.
    // `loadedFor` ties the drafts to this clip for that task and for `commitInfo`.
    state.setNotifying(InfoLiftState{.title = summary && summary->title ? *summary->title : std::string(),
                                     .note = detail && detail->note ? *detail->note : std::string(),
                                     .loadedFor = *clip});
    open(PanelLift{PanelLift::Case::info, *clip});
    detach(completeInfoNote(panel_->weakLifts(), *clip));
}

void LiftController::commitInfo()
{
    const std::optional<ClipID> clip = liftClip(reads(), PanelLift::Case::info);
    const InfoLiftState info = current<InfoLiftState>();
    // Drafts filled for another clip must not be written to this one.
    if (!clip || info.loadedFor != clip)
        return;
    const std::optional<std::string> title = trimmedOrNone(info.title);
    const std::optional<std::string> note = trimmedOrNone(info.note);
    const std::optional<std::string> storedTitle = reads().results().read([&](const auto& results) -> std::optional<std::string> {
        const auto found = std::ranges::find(results, *clip, &ClipSummary::id);
        return found == results.end() ? std::nullopt : found->title;
    });
    // None and empty compare as equal, so a blank draft over a missing title renames nothing.
    if (title.value_or("") != storedTitle.value_or(""))
        panel_->runClipAction(ClipAction{ClipAction::Rename{title}}, std::vector<ClipID>{*clip});
    const std::shared_ptr<const ClipDetail> detail = details().find(*clip);
    // A detail not loaded counts as no note. An untouched empty draft then equals it and is not
    // saved, so closing early does not wipe a stored note.
    const std::optional<std::string> storedNote = detail ? detail->note : std::nullopt;
    if (note.value_or("") == storedNote.value_or(""))
        return;
    panel_->runClipAction(ClipAction{ClipAction::Annotate{note}}, std::vector<ClipID>{*clip});
    // The loaded detail takes the new note at once, so committing again finds no difference and
    // does not annotate twice. The editor returns whether the note changed.
    details().change(*clip, [&](ClipDetail& loaded) { return std::exchange(loaded.note, note) != note; });
}

void LiftController::applyTransformLift()
{
    const std::optional<PanelLift> lift = reads().lift().get();
    if (!lift || lift->liftCase != PanelLift::Case::transform)
        return;
    // The steps as they are now: a change after the click must not reach this paste.
    std::vector<TransformID> steps = current<TransformLiftState>().steps;
    std::vector<ClipID> clips = std::get<std::vector<ClipID>>(lift->payload);
    panel_->peel();
    panel_->runClipAction(ClipAction::paste(std::nullopt, std::move(steps)), std::move(clips));
}

void LiftController::removeTransformStep(std::int64_t index)
{
    const std::optional<PanelLift> lift = reads().lift().get();
    const auto count =
        read<TransformLiftState>([](const TransformLiftState& transform) { return static_cast<std::int64_t>(transform.steps.size()); });
    if (!lift || lift->liftCase != PanelLift::Case::transform || index < 0 || index >= count)
        return;
    change<TransformLiftState>([&](TransformLiftState& transform) { transform.steps.erase(transform.steps.begin() + index); });
    // `count` was taken before the erase, so 1 means that was the last step and the Lift closes;
    // otherwise the preview is recomputed for the Lift's clips.
    if (count == 1)
        closeLift();
    else
        refreshTransformPreview(std::get<std::vector<ClipID>>(lift->payload));
}

void LiftController::commitSplitLift(bool toQueue)
{
    const std::optional<ClipID> clip = liftClip(reads(), PanelLift::Case::split);
    if (!clip)
        return;
    // Clip and rule are both read before the peel, while the Split Lift is still the open one.
    const SplitRule rule = current<SplitLiftState>().chosenRule();
    panel_->peel();
    detach(panel_->split(*clip, rule, toQueue));
}

void LiftController::cycleSplitRule(bool forward)
{
    const auto count = static_cast<std::int64_t>(SplitLiftState::rules().size());
    change<SplitLiftState>([&](SplitLiftState& split) { split.rule = (split.rule + (forward ? 1 : count - 1)) % count; });
    // The rule is stored in either case, but parts are computed just while a Split Lift is open,
    // as its clip is the one to split.
    if (const std::optional<ClipID> clip = liftClip(reads(), PanelLift::Case::split))
        refreshSplitParts(*clip);
}

void LiftController::chooseSplitRule(std::int64_t index)
{
    change<SplitLiftState>([&](SplitLiftState& split) { split.rule = index; });
    if (const std::optional<ClipID> clip = liftClip(reads(), PanelLift::Case::split))
        refreshSplitParts(*clip);
}

void LiftController::refreshSplitParts(ClipID clip)
{
    // The rule index travels with the work, so `storeSplitParts` can drop the result if another
    // rule has been chosen by then.
    detach(storeSplitParts(panel_->weakLifts(), clip, read<SplitLiftState>([](const SplitLiftState& split) { return split.rule; })));
}

} // namespace tavlo
