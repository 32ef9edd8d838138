// The one-line status strip: the kind's glyph, for a pause its remaining time, the message (one
// line, cut at the tail, the whole of it as the tooltip), an optional fix button (only with both
// a title and an action) and an optional close button read "Close" in the environment's locale.
// 32 points high at every text scale, padded 10 points each side, on the kind's fill in a
// rounded rectangle of radius 8, with the increased-contrast border. The banner is one
// accessibility element containing its parts; its glyph is not read. It keeps no state: showing,
// hiding and what the buttons do are its caller's.
//
// | kind      | glyph                           | glyph colour         | fill                           |
// |-----------|---------------------------------|----------------------|--------------------------------|
// | `problem` | "exclamationmark.triangle.fill" | "statusProblemInk"   | "statusProblem" at 0.12 / 0.2  |
// | `paused`  | "pause.circle.fill"             | "statusPausedInk"    | "statusPaused" at 0.12 / 0.2   |
// | `info`    | "info.circle.fill"              | "glyphSecondary"     | "surfaceWellStrong"            |
#pragma once

#include "Platform/UI/Errand.h"
#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

struct TavloBanner {
    struct Kind {
        enum class Case { problem, paused, info };
        Case value = Case::info;
        // Paused only: the time left, prepared by the caller.
        std::optional<std::string> remaining;

        static Kind problem() { return {Case::problem, std::nullopt}; }
        static Kind paused(std::optional<std::string> remaining) { return {Case::paused, std::move(remaining)}; }
        static Kind info() { return {Case::info, std::nullopt}; }
        bool operator==(const Kind&) const = default;
    };

    Kind kind;
    std::string message;
    std::optional<std::string> fixTitle;
    // Errands sent to the environment's handlers (Platform/UI/Errand.h).
    std::optional<ui::Errand> onFix;
    std::optional<ui::Errand> onClose;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloBanner&) const = default;
};

} // namespace tavlo
