// The small floating notice after an action: a glyph, the message (one line, cut at the tail) and
// an optional follow-up button (only with both a title and an action), on a capsule glass surface
// drawn in the view that casts the "panel" shadow in its solid fallback. 36 points high at every
// text scale, padded 16 points on the leading side and 16 on the trailing one, or 6 beside the
// button; as wide as its content up to 420 points. One accessibility element containing the
// message and the button; the glyph is not read.
//
// | glyph     | symbol                  | colour               |
// |-----------|-------------------------|----------------------|
// | `none`    | none, and no gap either | —                    |
// | `success` | "checkmark.circle.fill" | "statusCapturingInk" |
// | `undo`    | "arrow.uturn.backward"  | "glyphSecondary"     |
// | `info`    | "info.circle"           | "glyphSecondary"     |
//
// The toast keeps no state and no timer: showing it, for how long, and any animation or
// announcement are its host's.
#pragma once

#include "Platform/UI/Errand.h"
#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

struct TavloToast {
    enum class Glyph { none, success, undo, info };

    std::string message;
    Glyph glyph = Glyph::none;
    std::optional<std::string> actionTitle;
    // An errand sent to the environment's handlers (Platform/UI/Errand.h).
    std::optional<ui::Errand> action;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloToast&) const = default;
};

} // namespace tavlo
