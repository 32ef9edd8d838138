/*
 * Holds the draft of one editing session and turns it into store calls. make() works out the
 * starting draft, and the editing methods then replace the draft or a flag as a whole, which
 * notifies the card. save() takes a snapshot and hands it to commit(), a static coroutine that
 * shares ownership of the app and UI state but holds the model weakly. A card dropped during a
 * save therefore neither stops the write nor is kept alive by it. isSaving links the two: save()
 * raises it and commit() lowers it.
 */
#include "TavloPanelUI/Organization/PinboardEditorModel.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/Overlays/CharacterPalette.h"

#include <algorithm>

namespace tavlo {
namespace {

// stepColor casts between colour and int, so the enumerators must run from 0 without gaps, with
// one text for each.
constexpr int editorPaletteLength = static_cast<int>(RawValues<TavloPinboardColor>::texts.size());

std::optional<Pinboard> editedPinboard(const AppModel& app, const PinboardID& id)
{
    if (!app.organization)
        return std::nullopt;
    const std::vector<Pinboard> boards = app.organization->pinboards.get();
    const auto found = std::ranges::find(boards, id, &Pinboard::id);
    return found != boards.end() ? std::optional(*found) : std::nullopt;
}

PinboardDraft editorStartingDraft(const AppModel& app, const OrganizationUIState::PinboardEditing& editing)
{
    // Only the identifier is taken from the pinboard in the request; the other fields come from
    // the store, which may have changed since the request was made.
    if (const auto* board = std::get_if<Pinboard>(&editing)) {
        const std::optional<Pinboard> stored = editedPinboard(app, board->id);
        return stored ? PinboardDraft::forPinboard(*stored, app.profiles->hotkeyBindings.get()) : PinboardDraft{};
    }
    const std::vector<Pinboard> manual = app.organization ? app.organization->manualPinboards() : std::vector<Pinboard>{};
    return PinboardDraft::forNewPinboard(manual);
}

} // namespace

std::shared_ptr<PinboardEditorModel> PinboardEditorModel::make(Dependencies dependencies, OrganizationUIState::PinboardEditing editing)
{
    PinboardDraft start = editorStartingDraft(*dependencies.app, editing);
    // The constructor is private, so std::make_shared cannot call it. Shared ownership is required
    // all the same, because save() uses weak_from_this().
    return std::shared_ptr<PinboardEditorModel>(new PinboardEditorModel(std::move(dependencies), std::move(editing), std::move(start)));
}

PinboardEditorModel::PinboardEditorModel(Dependencies dependencies, OrganizationUIState::PinboardEditing editing, PinboardDraft start)
    : editing(std::move(editing)), draft(std::move(start)), dependencies_(std::move(dependencies))
{
}

std::optional<Pinboard> PinboardEditorModel::existingPinboard() const
{
    const auto* board = std::get_if<Pinboard>(&editing);
    return board != nullptr ? editedPinboard(*dependencies_.app, board->id) : std::nullopt;
}

std::optional<HotkeyAction> PinboardEditorModel::recorderAction() const
{
    const auto* board = std::get_if<Pinboard>(&editing);
    return board != nullptr ? std::optional(HotkeyAction::openPinboard(board->id)) : std::nullopt;
}

void PinboardEditorModel::save(const Locale& locale)
{
    // No suspension lies between this check and raising isSaving, so on the main executor a second
    // press cannot slip in between them.
    if (!canSave())
        return;
    isSaving.set(true);
    // The copy fixes what is saved. The effective name is worked out here, while the locale is at
    // hand, and commit() uses it only when creating a pinboard.
    const PinboardDraft taken = draft.get();
    spawnDetached(dependencies_.main,
                  commit(weak_from_this(), dependencies_.app, dependencies_.state, editing, taken.effectiveName(locale), taken));
}

// Parameters are taken by value so that the coroutine frame owns them after save() has returned
// and across each co_await.
Task<void> PinboardEditorModel::commit(std::weak_ptr<PinboardEditorModel> weak, std::shared_ptr<AppModel> app,
                                       std::shared_ptr<OrganizationUIState> state, OrganizationUIState::PinboardEditing editing,
                                       std::string name, PinboardDraft draft)
{
    bool stored = false;
    if (const auto* board = std::get_if<Pinboard>(&editing)) {
        const HotkeyAction action = HotkeyAction::openPinboard(board->id);
        // Looked up now: the pinboard may have changed or gone since the card opened.
        if (const std::optional<Pinboard> current = editedPinboard(*app, board->id)) {
            const ActionResult result = co_await app->organization->savePinboard(draft.applied(*current));
            stored = result.failure() == nullptr;
            if (stored) {
                // Read after the update has finished, so the comparison is with the binding in
                // force now. If neither side has a shortcut nothing is bound; if one was bound and
                // the draft has none, the nullopt is passed on.
                const ProfilesModel::HotkeyBindings bindings = app->profiles->hotkeyBindings.get();
                const auto bound = bindings.find(action);
                const std::optional<KeyCombo> binding = bound != bindings.end() ? std::optional(bound->second) : std::nullopt;
                if (binding != draft.shortcut)
                    co_await app->profiles->bindHotkey(draft.shortcut, action);
            }
        }
    } else if (app->organization) {
        const std::vector<ClipID> clips = std::get<OrganizationUIState::NewPinboard>(editing).clips;
        const std::optional<PinboardID> created = co_await app->organization->createPinboard(
            std::move(name), std::string(rawValue(draft.color)), draft.symbolName, std::nullopt, clips);
        stored = created.has_value();
        // The action needs the new identifier, so binding has to wait for the creation.
        if (stored && draft.shortcut)
            co_await app->profiles->bindHotkey(draft.shortcut, HotkeyAction::openPinboard(*created));
    }
    // Closing can drop the model, hence the weak lock afterwards. The flag is lowered after a
    // refusal too, so the user can press save again.
    if (stored)
        state->closePinboardEditor();
    if (const std::shared_ptr<PinboardEditorModel> self = weak.lock())
        self->isSaving.set(false);
}

void PinboardEditorModel::cancel()
{
    dependencies_.state->closePinboardEditor();
}

void PinboardEditorModel::stepColor(bool rightArrow, bool rightToLeft)
{
    // With 8 colours a step back adds 7 instead of subtracting 1, which keeps the remainder from
    // going negative: from 0, (0 + 7) % 8 is 7, and forward from 7, (7 + 1) % 8 is 0. Right to
    // left, the right arrow gives the step of 7.
    const int step = rightArrow != rightToLeft ? 1 : editorPaletteLength - 1;
    PinboardDraft next = draft.get();
    next.color = static_cast<TavloPinboardColor>((static_cast<int>(next.color) + step) % editorPaletteLength);
    draft.set(std::move(next));
}

void PinboardEditorModel::beginEmojiEntry()
{
    showsEmojiField.set(true);
    // The field must be shown and focused before the palette types into it.
    dependencies_.main.execute([palette = dependencies_.palette] {
        if (palette)
            palette->orderFront();
    });
}

void PinboardEditorModel::editEmojiText(std::string text)
{
    PinboardDraft next = draft.get();
    // adoptEmoji works on a copy, so a text it refuses leaves the stored draft untouched.
    if (!next.adoptEmoji(text)) {
        emojiText.set(std::move(text));
        return;
    }
    draft.set(std::move(next));
    emojiText.set("");
    showsEmojiField.set(false);
}

} // namespace tavlo
