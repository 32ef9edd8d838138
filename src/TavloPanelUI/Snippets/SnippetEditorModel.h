// The snippet editor form's state while it shows one snippet, and its actions: the draft, the
// placeholder whose options are open, the discard question, saving, the recorded shortcut, the
// format and the latest template check. The card makes one per snippet it shows (another snippet
// starts afresh) and drops it when the editor closes.
//
// - Keyword: its message says it is malformed, or that another snippet (not this one) uses it,
//   with or without the ";" in front, ignoring case. Either blocks saving.
// - Changes: a new snippet counts as changed by a title, body, pinboard or tag (not a keyword
//   alone); an existing one when the draft differs from its opening draft. Both count a shortcut
//   other than the bound one and a format other than the snippet's.
// - Template check: the first right away, each later one 0.25 s after the body last changed; a
//   check of a body that has changed since is dropped. A problem blocks saving; a check not run
//   yet does not.
// - Cancel (Cancel, Esc, Ctrl+.): closes an open placeholder popover first; then, with changes, asks
//   once ("Discard changes?"); then closes. Discard closes.
// - Save: ignored while another runs or while saving is blocked. The rich text is kept byte for
//   byte when the body is the opened one, dropped for plain text, else written afresh as RTF from
//   the body. The snippet is stored, then a changed shortcut is bound; a failure of either shows
//   the failure text and keeps the editor open (the stored snippet stays stored); success closes.
//   The save runs to its end even when the editor closes meanwhile.
//
// Snippet titles that would not read back as a placeholder (a "{" or "}" in them) are left out of
// the insert menu and the Snippet menu: their pill would fall apart when the body is read again.
//
// Main executor only.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/SnippetPreview.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/Snippet.h"
#include "TavloPanelUI/Lifts/PlaceholderToken.h"
#include "TavloPanelUI/Snippets/SnippetBodyCoordinator.h"
#include "TavloPanelUI/Snippets/SnippetDraft.h"
#include "TavloSupport/UUID.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class AppModel;
class ContinuousClock;
class MainExecutor;
class OrganizationUIState;

class SnippetEditorModel : public std::enable_shared_from_this<SnippetEditorModel> {
public:
    static constexpr Duration checkDebounce = Duration::milliseconds(250);

    struct Dependencies {
        std::shared_ptr<AppModel> app;
        std::shared_ptr<OrganizationUIState> state;
        ContinuousClock& clock;
        MainExecutor& main;
    };

    struct PlaceholderEditing {
        UUID id; // new for every opening, so a new popover replaces the one showing
        std::optional<std::size_t> location;
        PlaceholderToken token;
        bool operator==(const PlaceholderEditing&) const = default;
    };

    struct FormatNote {
        std::string text;
        bool isProblem = false;
        bool operator==(const FormatNote&) const = default;
    };

    struct FooterText {
        enum class Kind { failure, question, note };
        std::string text;
        Kind kind = Kind::note;
        bool operator==(const FooterText&) const = default;
    };

    static std::shared_ptr<SnippetEditorModel> make(Dependencies dependencies, Snippet snippet, bool isNew);
    SnippetEditorModel(Dependencies dependencies, Snippet snippet, bool isNew);

    const Snippet snippet;
    const bool isNew;
    const std::shared_ptr<SnippetEditorController> controller = std::make_shared<SnippetEditorController>();

    Observable<SnippetDraft> draft;
    Observable<std::optional<PlaceholderEditing>> editing;
    Observable<bool> asksToDiscard{false};
    Observable<bool> saveFailed{false};
    Observable<bool> isSaving{false};
    Observable<std::optional<KeyCombo>> shortcut;
    Observable<bool> isRich{false};
    Observable<std::optional<SnippetPreview>> templateCheck;

    bool hasChanges() const;
    std::optional<std::string> keywordMessage(const Locale& locale) const;
    bool canSave() const;
    std::optional<FormatNote> formatNote(const Locale& locale) const;
    FooterText footerText(const Locale& locale) const;
    std::vector<SnippetBodyCoordinator::InsertEntry> insertMenu(const Locale& locale) const;
    // The other snippets a placeholder may name, in list order: titled, and whose title reads back.
    std::vector<Snippet> nestableSnippets() const;
    // Every snippet but this one, for the options editor's picker.
    std::vector<Snippet> otherSnippets() const;
    // The title field takes the focus when the form shows.
    bool focusesTitleFirst() const { return draft.get().title.empty(); }

    void insertPlaceholder(PlaceholderToken::Kind kind, std::optional<std::string> argument);
    void editPlaceholder(std::optional<std::size_t> location, PlaceholderToken token);
    void finishPlaceholder(const PlaceholderToken& token);
    void cancelPlaceholder();
    void cancel();
    void discard();
    void close();
    void save();
    static Task<void> checkTemplate(std::weak_ptr<SnippetEditorModel> weak);

    void editDraft(const std::function<void(SnippetDraft&)>& edit);
    AppModel& app() const { return *dependencies_.app; }
    // Creates the tag (or finds one of that name in any case) and puts it on the draft once;
    // `answered` hears whether there was a tag, after the model's answer.
    void addNewTag(std::string typed, std::function<void(bool hasTag)> answered);

private:
    std::optional<KeyCombo> boundShortcut() const;
    bool shortcutChanged() const;
    std::optional<Snippet> keywordOwner() const;
    // The user's snippet keyword prefix (";" while no snippets model is linked).
    std::string keywordPrefix() const;
    static Task<void> store(std::weak_ptr<SnippetEditorModel> weak, std::shared_ptr<AppModel> app,
                            std::shared_ptr<OrganizationUIState> state, Snippet snippet, std::optional<KeyCombo> shortcut,
                            bool bindsShortcut);

    static Task<void> createTag(std::weak_ptr<SnippetEditorModel> weak, std::shared_ptr<AppModel> app, std::string typed,
                                std::function<void(bool)> answered);

    Dependencies dependencies_;
};

} // namespace tavlo
