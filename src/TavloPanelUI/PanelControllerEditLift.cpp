// The Preview Lift's toggle and the Edit Lift: opening on the clip's listed text, completing it with
// the whole text once read, and saving. A listed text is cut at the store's preview length, so a
// draft that still rests on a cut text is never saved: that would cut the clip itself.
#include "TavloPanelUI/PanelController.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"

namespace tavlo {
namespace {

bool isEditLiftOf(const PanelModel& panel, ClipID clip)
{
    const std::optional<PanelLift> lift = panel.lift.get();
    return lift && lift->liftCase == PanelLift::Case::edit && std::get<ClipID>(lift->payload) == clip;
}

// Typing always wins: the whole text replaces the draft only while the user has not changed it and
// the same clip's Edit Lift is still open.
Task<void> completeEditDraft(std::weak_ptr<PanelController> weak, ClipID clip)
{
    std::shared_ptr<PanelController> controller = weak.lock();
    if (!controller)
        co_return;
    const std::shared_ptr<PanelModel> panel = controller->app->panel;
    controller.reset();
    std::optional<std::string> text = co_await panel->renderShape(clip, PasteShape::original);
    controller = weak.lock();
    if (!controller || !text || !isEditLiftOf(*panel, clip))
        co_return;
    LiftState state = controller->lifts.get();
    if (!state.editOriginal || state.editDraft != *state.editOriginal)
        co_return;
    state.editDraft = *text;
    state.editOriginal = std::move(*text);
    state.editDraftIsWhole = true;
    controller->lifts.setNotifying(std::move(state));
}

Task<void> storeEdit(std::shared_ptr<PanelModel> panel, ClipID clip, std::optional<std::optional<std::string>> title,
                     std::optional<std::string> text, bool pasteAfter)
{
    const std::vector<ClipID> clips{clip};
    if (title)
        co_await panel->perform(ClipAction{ClipAction::Rename{*title}}, clips);
    if (text)
        co_await panel->perform(ClipAction{ClipAction::Edit{std::move(*text)}}, clips);
    if (pasteAfter)
        co_await panel->perform(ClipAction::paste(), clips);
}

} // namespace

void PanelController::openPreviewLift()
{
    const std::optional<PanelLift> lift = app->panel->lift.get();
    if (lift && lift->liftCase == PanelLift::Case::preview) {
        closeLift();
        return;
    }
    if (const std::optional<ClipID> focused = app->panel->focused.get())
        app->panel->lift.set(PanelLift{PanelLift::Case::preview, *focused});
}

void PanelController::openEditLift()
{
    const std::optional<ClipSummary> summary = app->panel->focusedSummary();
    if (!summary)
        return;
    if (summary->kind == ContentKind::image || summary->kind == ContentKind::file || summary->kind == ContentKind::pdf) {
        runClipAction(ClipAction::simple(ClipAction::Simple::openSource));
        return;
    }
    if (summary->sensitivity == Sensitivity::sensitive || summary->sensitivity == Sensitivity::concealed)
        return;
    app->panel->lift.set(PanelLift{PanelLift::Case::edit, summary->id});
    LiftState state = lifts.get();
    state.editDraft = summary->previewText;
    state.editOriginal = summary->previewText;
    state.editDraftIsWhole = characterCount(summary->previewText) < static_cast<std::size_t>(ClipSummary::previewLimit);
    state.linkTitle = summary->kind == ContentKind::link ? std::optional(summary->title.value_or("")) : std::nullopt;
    state.linkTitleOriginal = state.linkTitle;
    state.showsDiscardPrompt = false;
    lifts.setNotifying(std::move(state));
    detach(completeEditDraft(weak_from_this(), summary->id));
}

void PanelController::commitEdit(bool pasteAfter)
{
    const std::optional<PanelLift> lift = app->panel->lift.get();
    if (!lift || lift->liftCase != PanelLift::Case::edit)
        return;
    const ClipID clip = std::get<ClipID>(lift->payload);
    LiftState state = lifts.get();
    // A draft on a cut text would store the cut; the Lift stays open until the whole text is in.
    if (!state.editDraftIsWhole)
        return;
    const bool isLink = state.linkTitle.has_value();
    std::string text = isLink ? std::string(trimmedWhiteSpace(state.editDraft)) : state.editDraft;
    const bool textChanged = !state.editOriginal || text != *state.editOriginal;
    std::optional<std::optional<std::string>> title;
    if (isLink && state.linkTitle != state.linkTitleOriginal) {
        const std::string_view trimmed = trimmedWhiteSpace(*state.linkTitle);
        title = trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
    }
    state.editDraft = text;
    state.editOriginal = text;
    state.linkTitleOriginal = state.linkTitle;
    state.showsDiscardPrompt = false;
    lifts.setNotifying(std::move(state));
    std::optional<std::string> stored;
    if (!isLink || textChanged)
        stored = std::move(text);
    detach(storeEdit(app->panel, clip, std::move(title), std::move(stored), pasteAfter));
}

} // namespace tavlo
