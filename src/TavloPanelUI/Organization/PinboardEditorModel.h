// The pinboard editor while it is shown: the draft it edits, the emoji field, and saving. The
// editor makes one when it opens and drops it when it closes, so reopening starts afresh.
//
// - Opening: a new pinboard's draft takes the first colour no manual pinboard stores; an existing
//   pinboard's draft is the pinboard as the organization holds it now with its shortcut, and when
//   it is gone, an empty red draft that cannot be saved until named (and then saves nothing).
// - Saving: once at a time (a second press while one runs does nothing), never an existing
//   pinboard with a blank name. An edit stores the draft applied to the pinboard as it is at that
//   moment, then binds the shortcut only when it differs from the current binding; a new pinboard
//   is created with its clips, then bound when it has a shortcut. A refused update or a failed
//   creation keeps the card open with its draft and binds nothing; a failed binding is ignored.
//   Success closes the card. What the draft becomes after the press does not reach that save.
// - Emoji: beginning emoji entry shows the field and asks the character palette to open on the
//   next turn; a text with an emoji sets the icon and hides and empties the field; any other text
//   stays in it.
//
// Main executor only.
#pragma once

#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Organization/PinboardDraft.h"

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class AppModel;
class CharacterPalette;
class Locale;
class MainExecutor;

class PinboardEditorModel : public std::enable_shared_from_this<PinboardEditorModel> {
public:
    struct Dependencies {
        std::shared_ptr<AppModel> app;
        std::shared_ptr<OrganizationUIState> state;
        MainExecutor& main;
        std::shared_ptr<CharacterPalette> palette;
    };

    static std::shared_ptr<PinboardEditorModel> make(Dependencies dependencies, OrganizationUIState::PinboardEditing editing);

    const OrganizationUIState::PinboardEditing editing;
    Observable<PinboardDraft> draft;
    Observable<bool> showsEmojiField{false};
    Observable<std::string> emojiText;
    Observable<bool> isSaving{false};

    bool isNew() const { return std::holds_alternative<OrganizationUIState::NewPinboard>(editing); }
    // The edited pinboard as the organization holds it now; none for a new one or a gone one.
    std::optional<Pinboard> existingPinboard() const;
    bool canSave() const { return !isSaving.get() && draft.get().isSavable(isNew()); }
    // The action the recorder leaves out of its conflicts: this pinboard's own, none for a new one.
    std::optional<HotkeyAction> recorderAction() const;

    void save(const Locale& locale);
    void cancel();
    // Moves the colour one place for a left or right arrow (reversed right to left), wrapping.
    void stepColor(bool rightArrow, bool rightToLeft);
    void beginEmojiEntry();
    void editEmojiText(std::string text);

private:
    PinboardEditorModel(Dependencies dependencies, OrganizationUIState::PinboardEditing editing, PinboardDraft start);

    static Task<void> commit(std::weak_ptr<PinboardEditorModel> weak, std::shared_ptr<AppModel> app,
                             std::shared_ptr<OrganizationUIState> state, OrganizationUIState::PinboardEditing editing, std::string name,
                             PinboardDraft draft);
    void endSaving();

    Dependencies dependencies_;
};

} // namespace tavlo
