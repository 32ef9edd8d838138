// The Preview Lift's toggle and the Edit Lift: opening on the clip's listed text, completing it with
// the whole text once read, and saving. A listed text is cut at the store's preview length, so a
// draft that still rests on a cut text is never saved: that would cut the clip itself.
#include "TavloPanelUI/Lifts/LiftController.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/ClipWork.h"
#include "TavloDomain/ClipSummary.h"

namespace tavlo {
namespace {

bool isEditLiftOf(const LiftReads& reads, ClipID clip)
{
    const std::optional<PanelLift> lift = reads.lift().get();
    return lift && lift->liftCase == PanelLift::Case::edit && std::get<ClipID>(lift->payload) == clip;
}

// Typing always wins: the whole text replaces the draft only while the user has not changed it and
// the same clip's Edit Lift is still open.
Task<void> completeEditDraft(std::weak_ptr<LiftController> weak, ClipID clip)
{
    std::shared_ptr<LiftController> lifts = weak.lock();
    if (!lifts)
        co_return;
    const std::shared_ptr<ClipWork> panel = lifts->panel().clipWork();
    lifts.reset();
    std::optional<std::string> text = co_await panel->renderShape(clip, PasteShape::original);
    lifts = weak.lock();
    if (!lifts || !text || !isEditLiftOf(lifts->reads(), clip))
        co_return;
    if (!lifts->read<EditLiftState>([](const EditLiftState& edit) { return edit.original && edit.draft == *edit.original; }))
        co_return;
    lifts->change<EditLiftState>([&](EditLiftState& edit) {
        edit.draft = *text;
        edit.original = std::move(*text);
        edit.draftIsWhole = true;
    });
}

// Each action is a named value handed on as an lvalue (see rule 2 in Task.h): an aggregate made
// inside the co_await freed a long edited text twice.
Task<void> storeEdit(std::shared_ptr<ClipWork> panel, ClipID clip, std::optional<std::optional<std::string>> title,
                     std::optional<std::string> text, bool pasteAfter)
{
    const std::vector<ClipID> clips{clip};
    if (title) {
        const ClipAction renaming{ClipAction::Rename{*title}};
        co_await panel->perform(renaming, clips);
    }
    if (text) {
        const ClipAction editing{ClipAction::Edit{std::move(*text)}};
        co_await panel->perform(editing, clips);
    }
    if (pasteAfter) {
        const ClipAction pasting = ClipAction::paste();
        co_await panel->perform(pasting, clips);
    }
}

} // namespace

void LiftController::openPreviewLift()
{
    const std::optional<PanelLift> lift = reads().lift().get();
    if (lift && lift->liftCase == PanelLift::Case::preview) {
        closeLift();
        return;
    }
    if (const std::optional<ClipID> focused = reads().focused().get())
        open(PanelLift{PanelLift::Case::preview, *focused});
}

void LiftController::openEditLift()
{
    const std::optional<ClipSummary> summary = reads().focusedSummary();
    if (!summary)
        return;
    if (summary->kind == ContentKind::image || summary->kind == ContentKind::file || summary->kind == ContentKind::pdf) {
        panel_->runClipAction(ClipAction::simple(ClipAction::Simple::openSource), std::nullopt);
        return;
    }
    if (summary->sensitivity == Sensitivity::sensitive || summary->sensitivity == Sensitivity::concealed)
        return;
    open(PanelLift{PanelLift::Case::edit, summary->id});
    std::optional<std::string> linkTitle = summary->kind == ContentKind::link ? std::optional(summary->title.value_or("")) : std::nullopt;
    state.setNotifying(EditLiftState{
        .draft = summary->previewText,
        .original = summary->previewText,
        .draftIsWhole = characterCount(summary->previewText) < static_cast<std::size_t>(ClipSummary::previewLimit),
        .linkTitle = linkTitle,
        .linkTitleOriginal = linkTitle,
    });
    detach(completeEditDraft(panel_->weakLifts(), summary->id));
}

void LiftController::commitEdit(bool pasteAfter)
{
    const std::optional<PanelLift> lift = reads().lift().get();
    if (!lift || lift->liftCase != PanelLift::Case::edit)
        return;
    const ClipID clip = std::get<ClipID>(lift->payload);
    EditLiftState edit = current<EditLiftState>();
    // A draft on a cut text would store the cut; the Lift stays open until the whole text is in.
    if (!edit.draftIsWhole)
        return;
    const bool isLink = edit.linkTitle.has_value();
    std::string text = isLink ? std::string(trimmedWhiteSpace(edit.draft)) : edit.draft;
    const bool textChanged = !edit.original || text != *edit.original;
    std::optional<std::optional<std::string>> title;
    if (isLink && edit.linkTitle != edit.linkTitleOriginal) {
        const std::string_view trimmed = trimmedWhiteSpace(*edit.linkTitle);
        title = trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
    }
    edit.draft = text;
    edit.original = text;
    edit.linkTitleOriginal = edit.linkTitle;
    edit.showsDiscardPrompt = false;
    state.setNotifying(std::move(edit));
    std::optional<std::string> stored;
    if (!isLink || textChanged)
        stored = std::move(text);
    detach(storeEdit(panel_->clipWork(), clip, std::move(title), std::move(stored), pasteAfter));
}

} // namespace tavlo
