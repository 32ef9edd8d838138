// The shelf layout: a wide, low band docked to the top or bottom edge of the screen. Header (scope
// tabs, query field, status; the drop rail while clips are dragged), banner, the card area (the
// card row, or an empty state) and the footer or selection bar, ordered so the header is away from
// the screen edge and the footer on it. Below 1100 points the header collapses: an empty query
// field becomes a search button, and a typed query hides the tabs. Over the shelf it hosts the
// filter tray, the overlays and the Lift or snippet editor when sheets do not float beside it,
// and the confirmation before deleting locked clips.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloPanelUI/Shelf/DockedEdge.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class PanelController;
enum class ShelfDensity;

struct ShelfView {
    static constexpr double narrowWidth = 1100;
    static constexpr double headerBase = 32;

    std::shared_ptr<PanelController> controller;

    enum class Region { header, banner, cards, footer };

    static bool isNarrow(double width) { return width < narrowWidth; }
    // The density in effect: the controller's once it sized the shelf, else the preference.
    static ClipCardDensity density(const PanelController& controller);
    // The card density a shelf density stands for.
    static ClipCardDensity cardDensity(ShelfDensity shelf);
    // Narrow: 32 for an empty query and free otherwise; else 280 or 420 points, scaled.
    static std::optional<double> queryFieldWidth(bool narrow, bool hasQuery, TavloTextScale scale);
    // The card rows, their gap and 12 points of lane inset, and 8 more for the area.
    static double cardAreaHeight(ClipCardDensity density, TavloTextScale scale);
    // Top to bottom.
    static std::vector<Region> regionOrder(DockedEdge edge);

    ui::View body(ui::Context& context) const;
    bool operator==(const ShelfView&) const = default;
};

// "This clip is locked. Delete it anyway?" with Cancel (Esc) and Delete Anyway, over the shelf or
// the palette while a delete that met locked clips waits; confirming deletes exactly those clips
// once, however often it is pressed.
struct LockedDeleteConfirmation {
    std::shared_ptr<PanelController> controller;
    std::int64_t count = 0;

    ui::View body(ui::Context& context) const;
    bool operator==(const LockedDeleteConfirmation&) const = default;
};

} // namespace tavlo
