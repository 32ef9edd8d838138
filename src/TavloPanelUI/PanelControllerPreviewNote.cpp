// The preview's note field, typed in place and saved when editing ends, and pasting a cleaned
// link as it was first copied. The typed note wins over a load for the same clip.
#include "TavloPanelUI/PanelController.h"

#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"

namespace tavlo {
namespace {

// A detail that is not loaded and one without a note both read as an empty string, so callers
// cannot tell the two apart.
std::string loadedNote(const std::unordered_map<ClipID, ClipDetail>& details, ClipID clip)
{
    const auto found = details.find(clip);
    return found != details.end() && found->second.note ? *found->second.note : std::string();
}

// The coroutine owns a share of the panel model, which keeps the model alive until the paste has
// finished.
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
    std::string note = loadedNote(details.get(), clip);
    // Equal content is not written again, so repeated loads of the same note leave the state
    // untouched.
    if (current.clip == clip && current.draft == note)
        return;
    previewNote.set(PreviewNoteState{clip, std::move(note), false});
}

// Saves the draft without surrounding white space if it differs from the loaded note: with "ok"
// loaded, a draft of " ok " saves nothing. A blank draft clears the note.
void PanelController::commitPreviewNote()
{
    const std::optional<ClipID> clip = previewNote.get().clip;
    if (!clip)
        return;
    const std::string trimmed(trimmedWhiteSpace(previewNote.get().draft));
    if (trimmed == loadedNote(details.get(), *clip))
        return;
    const std::optional<std::string> note = trimmed.empty() ? std::nullopt : std::optional(trimmed);
    runClipAction(ClipAction{ClipAction::Annotate{note}}, std::vector<ClipID>{*clip});
    // The cached detail gets the new note too; otherwise the next loadPreviewNote would put the
    // old one back into the field.
    auto cached = details.get();
    if (const auto found = cached.find(*clip); found != cached.end()) {
        found->second.note = note;
        details.set(std::move(cached));
    }
}

void PanelController::finishPreviewNote()
{
    commitPreviewNote();
    PreviewNoteState note = previewNote.get();
    note.isEditing = false;
    previewNote.setNotifying(std::move(note));
    // Counting up makes each request a new value, even when the focus is asked for several times
    // in a row.
    focusRequest.setNotifying(focusRequest.get() + 1);
}

// Does nothing until the focused clip's detail is loaded, as only the detail tells whether its
// link was cleaned.
void PanelController::pasteOriginalLink()
{
    const std::optional<ClipID> clip = app->panel->focused.get();
    if (!clip)
        return;
    const auto& loaded = details.get();
    const auto found = loaded.find(*clip);
    if (found == loaded.end() || !PanelModel::hasCleanedLink(found->second))
        return;
    detach(pasteOriginal(app->panel, *clip));
}

} // namespace tavlo
