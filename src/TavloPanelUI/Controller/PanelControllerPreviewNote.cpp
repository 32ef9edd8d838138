// The preview's note field, typed in place and saved when editing ends, and pasting a cleaned
// link as it was first copied. The typed note wins over a load for the same clip.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"

#include <utility>

namespace tavlo {
namespace {

// Details that aren't loaded and a clip without a note both read as an empty string.
std::string loadedNote(const LoadedDetails& details, ClipID clip)
{
    const std::shared_ptr<const ClipDetail> detail = details.find(clip);
    return detail && detail->note ? *detail->note : std::string();
}

Task<void> pasteOriginal(std::shared_ptr<PanelModel> panel, ClipID clip)
{
    co_await panel->pasteOriginalLink(clip);
}

} // namespace

void PanelController::loadPreviewNote(ClipID clip)
{
    const PreviewNoteState& current = previewNote.get();
    if (current.isEditing && current.clip == clip)
        return;
    std::string note = loadedNote(details, clip);
    // With the same clip, no edit is under way at this point, so an equal draft means the state
    // already holds what would be set.
    if (current.clip == clip && current.draft == note)
        return;
    previewNote.set(PreviewNoteState{clip, std::move(note), false});
}

// Compares the trimmed draft with the loaded note, so spaces added around "call" save nothing. A
// draft of white space alone removes the note.
void PanelController::commitPreviewNote()
{
    const std::optional<ClipID> clip = previewNote.get().clip;
    if (!clip)
        return;
    const std::string trimmed(trimmedWhiteSpace(previewNote.get().draft));
    if (trimmed == loadedNote(details, *clip))
        return;
    const std::optional<std::string> note = trimmed.empty() ? std::nullopt : std::optional(trimmed);
    runClipAction(ClipAction{ClipAction::Annotate{note}}, std::vector<ClipID>{*clip});
    // Changes the loaded details along with the saved clip, so a second commit of the same draft
    // finds no difference. The exchange stores the new note and returns the old one, which tells
    // whether anything changed.
    details.change(*clip, [&](ClipDetail& detail) { return std::exchange(detail.note, note) != note; });
}

void PanelController::finishPreviewNote()
{
    commitPreviewNote();
    // Read again after the commit; only the editing flag changes, while clip and draft stay as
    // they are.
    PreviewNoteState note = previewNote.get();
    note.isEditing = false;
    previewNote.setNotifying(std::move(note));
    focusQuery();
}

void PanelController::pasteOriginalLink()
{
    const std::optional<ClipID> clip = app->panel->focused.get();
    if (!clip)
        return;
    const std::shared_ptr<const ClipDetail> detail = details.find(*clip);
    if (!detail || !PanelModel::hasCleanedLink(*detail))
        return;
    detach(pasteOriginal(app->panel, *clip));
}

} // namespace tavlo
