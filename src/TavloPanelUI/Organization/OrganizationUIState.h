// Which organization sheet or editor the panel shows: the smart-rule, delete-pinboard,
// erase-history and unpin-all sheets, the pinboard editor, the snippet editor and a pinboard's
// shortcut popover, and the pinboard tab that just refused a drop. The controller creates it with
// nothing shown. Every field notifies its observers only when its value changes. Each kind of UI
// exists at most once (opening one replaces it) and the kinds are independent: no operation of one
// kind writes another's fields, save the snippet editor's pair. Callers may also write the fields
// directly, to the same effect. Main executor only.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SmartRule.h"
#include "TavloDomain/Snippet.h"

#include <optional>
#include <variant>
#include <vector>

namespace tavlo {

class SnippetsModel;

class OrganizationUIState {
public:
    struct SmartRuleRequest {
        std::optional<PinboardID> board;
        std::optional<SmartRule> rule;
        bool isFromSearch = false;
        bool operator==(const SmartRuleRequest&) const = default;
    };
    struct DeletePinboard {
        PinboardID board;
        bool operator==(const DeletePinboard&) const = default;
    };
    struct EraseHistory {
        bool operator==(const EraseHistory&) const = default;
    };
    struct UnpinAll {
        bool operator==(const UnpinAll&) const = default;
    };
    using Sheet = std::variant<SmartRuleRequest, DeletePinboard, EraseHistory, UnpinAll>;

    // A new pinboard that will hold these clips, or an existing one being edited.
    struct NewPinboard {
        std::vector<ClipID> clips;
        bool operator==(const NewPinboard&) const = default;
    };
    using PinboardEditing = std::variant<NewPinboard, Pinboard>;

    Observable<std::optional<Sheet>> sheet;
    Observable<std::optional<PinboardEditing>> pinboardEditor;
    Observable<std::optional<Snippet>> snippetEditor;
    Observable<bool> isNewSnippet{false};
    // The pinboard whose shortcut popover is open.
    Observable<std::optional<PinboardID>> shortcutEditor;
    // The pinboard tab that refused the last drop, for a moment.
    Observable<std::optional<PinboardID>> refusedDrop;

    void newPinboard(std::vector<ClipID> clips);
    // The landed editor edits a copy of the pinboard, which the scope bar hands over.
    void editPinboard(Pinboard board);
    void closePinboardEditor();
    void editShortcut(PinboardID board);
    void closeShortcutEditor();

    void newSmartPinboard();
    void editSmartRules(const Pinboard& board);
    // Without a rule nothing changes: an open sheet stays.
    void smartPinboardFromSearch(std::optional<SmartRule> rule);
    void askDeletePinboard(PinboardID board);
    void askEraseHistory();
    void askUnpinAll();
    void closeSheet();

    void editSnippet(Snippet snippet);
    // A snippet the model makes with an empty title and `body`, not stored yet.
    void newSnippet(const SnippetsModel& snippets, std::string body);
    void closeSnippetEditor();

    // Whether a sheet or an editor is shown.
    bool isPresenting() const;
    // Closes the topmost one (the shortcut editor, then the pinboard editor, then the sheet);
    // false when none was shown.
    bool dismissTopmost();
};

} // namespace tavlo
