// What the paste service is asked to do: the payload to write, where it came from, the target and
// how to treat the clipboard around the paste.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavlo {

struct PasteRequest {
    // Paste, or only copy. The settings keep the user's choice by case name.
    enum class Mode {
        direct, // write the pasteboard and send the paste keystroke
        copyOnly, // only write the pasteboard
    };

    PasteboardPayload payload;
    std::optional<ClipID> clip; // when it comes from the library
    ContentKind kind;
    PasteShape shape; // the shape the payload was rendered in
    std::optional<AppIdentity> target; // the application to paste into, when known
    Mode mode;
    bool restorePreviousClipboard;
    bool remembersShape; // remember the shape for this kind in the target
    bool pastesDuringSecureInput;
    // The target's window pastes from PRIMARY (a terminal, whose paste key is Shift+Insert): when
    // the request only copies, PRIMARY gets the payload too, so the key the user is told to press
    // pastes it. A paste that posts the keystroke decides this by the window in front instead.
    bool targetPastesFromPrimary = false;
};

template <> struct RawValues<PasteRequest::Mode> {
    static constexpr std::array<std::string_view, 2> texts{"direct", "copyOnly"};
};

} // namespace tavlo
