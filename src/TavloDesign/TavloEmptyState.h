// What fills an area with nothing to show, centred in all the room it is offered: a large symbol
// (40 points, 32 when compact, in "textTertiary", not read), a title read as a header, an optional
// message that wraps within 320 points and is never cut, a row of the caller's buttons (small and
// bordered; one above the other where the row does not fit) and a column of hint lines, usually `TavloEmptyStateHint`s, 20 points apart.
// The parts stand 8 points apart; an empty actions or hints view leaves no gap. Texts are shown verbatim and grow with the text scale. On
// Linux the symbol is drawn in one layer.
#pragma once

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/View.h"

#include <optional>
#include <string>
#include <variant>

namespace tavlo {

struct TavloEmptyState {
    // A symbol by its design name, or the caller's image shown unchanged.
    using Symbol = std::variant<std::string, ui::Image>;

    Symbol symbol;
    std::string title;
    std::optional<std::string> message;
    bool isCompact = false;
    ui::View actions;
    ui::View hints;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloEmptyState&) const = default;
};

} // namespace tavlo
