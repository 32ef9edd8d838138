// The form in which a hotkey binding row names its action: the `action` text and the
// `target_uuid`.
//
// The text is the case name, with the payload appended after a full stop for the two cases whose
// payload is no identifier ("pasteRecent.3", "runTransform.case.upper"); the four cases aimed at a
// clip, snippet, pinboard or chain keep their identifier in `target_uuid`, every other case the nil
// UUID. Rows whose text reads as no action (an unknown case, "pasteRecent.0") are ignored by reads.
#pragma once

#include "TavloDomain/HotkeyAction.h"
#include "TavloSupport/UUID.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct StoredHotkeyAction {
    std::string action;
    UUID target; // nil for an action without an identifier

    static StoredHotkeyAction encode(const HotkeyAction& action);
    // The action of a stored row; none when the text names none. A stored pasteRecent reads back
    // only for positions 1 to 10.
    static std::optional<HotkeyAction> decode(std::string_view action, const UUID& target);
};

} // namespace tavlo
