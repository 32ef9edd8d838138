/*
 * Edits a note draft that lives in the LiftController rather than in the view, so typing, focus
 * and saving all work on one shared state. Typing replaces the draft, focus changes flip
 * isEditing, and the commit and load calls link the draft with the stored note.
 */
#include "TavloPanelUI/Preview/PreviewNoteField.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/LoadedDetails.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Keys/TextEntryKeys.h"

namespace tavlo {
namespace {

// Gives nullopt both while the detail is not loaded and when it has no note. The onChange that
// watches this value therefore fires when a note arrives with the detail, but not when a detail
// without one arrives.
std::optional<std::string> storedNote(const LiftController& lifts, const ClipID& id)
{
    const std::shared_ptr<const ClipDetail> detail = lifts.details().find(id);
    return detail ? detail->note : std::nullopt;
}

// Copies the whole state and changes one field, so the clip and the draft are written back as they
// were.
void setEditing(LiftController& lifts, bool editing)
{
    PreviewNoteState state = lifts.previewNote.get();
    state.isEditing = editing;
    lifts.previewNote.setNotifying(std::move(state));
}

} // namespace

ui::View PreviewNoteField::body(ui::Context& context) const
{
    context.observe(lifts->previewNote);
    context.observe(lifts->details().entry(id));
    const Locale& locale = context.environment(ui::env::locale);
    const std::shared_ptr<LiftController> owner = lifts;
    const ClipID clip = id;
    // The focus has no state of its own: it is read from isEditing, and the setter writes it back
    // there.
    const ui::Binding<bool> focused{[owner] { return owner->previewNote.get().isEditing; },
                                    [owner](bool now) {
                                        if (now) {
                                            setEditing(*owner, true);
                                        } else if (owner->previewNote.get().isEditing) {
                                            // Runs just while isEditing is still true, so a focus
                                            // loss that follows an ending made elsewhere does
                                            // nothing here.
                                            owner->commitPreviewNote();
                                            setEditing(*owner, false);
                                        }
                                    }};
    const ui::View field = ui::TextField({.text = {[owner] { return owner->previewNote.get().draft; },
                                                   [owner](std::string text) {
                                                       // An edit changes the draft in memory; the stored
                                                       // note waits for a commit.
                                                       PreviewNoteState state = owner->previewNote.get();
                                                       state.draft = std::move(text);
                                                       owner->previewNote.setNotifying(std::move(state));
                                                   }},
                                          .placeholder = PanelUIStrings::liftNotePlaceholder(locale),
                                          .accessibilityLabel = PanelUIStrings::detailNoteLabel(locale)})
                               .focused(focused);
    return endingTextEntry(
               field, [owner] { owner->finishPreviewNote(); }, [owner] { owner->finishPreviewNote(); })
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textPrimary())
        .padding(ui::EdgeInsets{.leading = 10, .trailing = 10})
        .frame(ui::FixedFrame{.height = height})
        .background(ui::RoundedRectangle(8).fill(TavloColor::surfaceWell()))
        .onChange(storedNote(*lifts, id), [owner, clip](const auto&, const auto&) { owner->loadPreviewNote(clip); })
        .onChange(id,
                  [owner](const ClipID&, const ClipID& now) {
                      // The state still holds the previous clip's draft here. Loading first would
                      // replace that text before it was saved.
                      owner->commitPreviewNote();
                      owner->loadPreviewNote(now);
                  })
        .onAppear([owner, clip] { owner->loadPreviewNote(clip); })
        .onDisappear([owner] {
            // Leaving does not count on the focus setter having run. The flag must be cleared
            // because the state outlives the view, and a field shown later would read it as
            // focused.
            owner->commitPreviewNote();
            setEditing(*owner, false);
        })
        .testTag("preview.note");
}

} // namespace tavlo
