// Which organization sheet or editor the panel shows: the smart-rule, delete-pinboard,
// erase-history and unpin-all sheets, the pinboard editor, the snippet editor and a pinboard's
// shortcut popover, and the pinboard tab that just refused a drop. The controller creates it with
// nothing shown; the organization views fill in the rest of its behaviour. Every field notifies
// its observers only when its value changes. Main executor only.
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

    // Whether a sheet or an editor is shown.
    bool isPresenting() const;
    // Closes the topmost one (the shortcut editor, then the pinboard editor, then the sheet);
    // false when none was shown.
    bool dismissTopmost();
};

} // namespace tavlo
