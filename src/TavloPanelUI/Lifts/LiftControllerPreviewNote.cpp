// The Preview Lift's note field, typed in place and saved when editing ends. The typed note wins
// over a load for the same clip.
#include "TavloPanelUI/Lifts/LiftController.h"

#include "Platform/Text/Trimming.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloPanelUI/LoadedDetails.h"

#include <utility>

namespace tavlo {
namespace {

// A detail that is not loaded and a detail without a note both give the empty text, so callers
// compare notes without telling the two apart.
std::string loadedNote(const LoadedDetails& details, ClipID clip)
{
    const std::shared_ptr<const ClipDetail> detail = details.find(clip);
    return detail && detail->note ? *detail->note : std::string();
}

} // namespace

void LiftController::loadPreviewNote(ClipID clip)
{
    const PreviewNoteState& current = previewNote.get();
    if (current.isEditing && current.clip == clip)
        return;
    std::string note = loadedNote(details(), clip);
    // An unchanged note for the same clip is not set again.
    if (current.clip == clip && current.draft == note)
        return;
    previewNote.set(PreviewNoteState{clip, std::move(note), false});
}

void LiftController::commitPreviewNote()
{
    const std::optional<ClipID> clip = previewNote.get().clip;
    if (!clip)
        return;
    // Both sides of the comparison matter: a draft that differs from the loaded note only by white
    // space at its ends saves nothing.
    const std::string trimmed(trimmedWhiteSpace(previewNote.get().draft));
    if (trimmed == loadedNote(details(), *clip))
        return;
    // An emptied draft becomes no note at all, not an empty one.
    const std::optional<std::string> note = trimmed.empty() ? std::nullopt : std::optional(trimmed);
    panel_->runClipAction(ClipAction{ClipAction::Annotate{note}}, std::vector<ClipID>{*clip});
    // The loaded detail follows the save, so loadedNote answers with the new text; exchange
    // returns the old note, and the lambda reports whether it differed.
    details().change(*clip, [&](ClipDetail& detail) { return std::exchange(detail.note, note) != note; });
}

void LiftController::finishPreviewNote()
{
    commitPreviewNote();
    PreviewNoteState note = previewNote.get();
    note.isEditing = false;
    previewNote.setNotifying(std::move(note));
    panel_->focusQuery();
}

} // namespace tavlo
