// What one clip cell (a shelf card, a palette row, a peek tile) shows of the panel's state rather
// than of the clip itself, taken as one snapshot by `PanelController::cellState`: its selection
// ring and place in a multi-selection, its number badge and the key word in front of it, whether
// its masked text is shown, its text in the active paste shape, its loaded detail and manual
// pinboards, its queue place, inline renaming, the query's free text, best match, the paste
// destination, the hover lift and the arrival dot. A plain value: rows compare it, with the clip,
// to skip redrawing a cell that did not change.
#pragma once

#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/Pinboard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct ClipCellState {
    TavloSelectionState selection = TavloSelectionState::none;
    bool isFocused = false;
    // 1-based place in the order a multi-selection of two or more clips was made.
    std::optional<std::int64_t> order;
    // 1-based number badge, while hints show or a screen reader runs.
    std::optional<std::int64_t> position;
    bool hintsVisible = false;
    // The key word in front of the badge number ("Ctrl", or "Super" for the Super chords).
    std::string hintSymbol = "Ctrl";
    bool reveals = false;
    std::optional<std::string> shapeText;
    std::optional<ClipDetail> detail;
    // The manual pinboards that hold the clip, in the organization's order.
    std::vector<Pinboard> boards;
    std::optional<std::int64_t> queuePosition;
    bool isRenaming = false;
    std::string query;
    bool isBest = false;
    std::optional<std::string> destinationName;
    // Points a hovered card moves away from the docked screen edge (negative moves up).
    double hoverLift = 0;
    bool arrived = false;

    bool operator==(const ClipCellState&) const = default;
};

} // namespace tavlo
