// Layout metrics, in points, of the panel's two layouts (the shelf and the palette), clip cards,
// list rows and the shared components. Lengths that follow the user's text scale are scaled by
// their callers (`scaledMetric`), never here.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <cstddef>
#include <functional>

namespace tavlo::TavloLayout {

namespace Shelf {
// Base heights of the shelf panel at the compact, comfortable and gallery card densities (the panel
// scales them by the text scale).
inline constexpr double heightCompact = 236;
inline constexpr double heightComfortable = 324;
inline constexpr double heightGallery = 544;
// Distance from the screen edges; widest the shelf becomes unless the user chose the full width.
inline constexpr double screenInset = 8;
inline constexpr double maximumWidth = 1760;
inline constexpr double headerHeight = 32;
inline constexpr double footerHeight = 28;
// Height added while a banner shows.
inline constexpr double bannerAddition = 40;
inline constexpr double queryFieldWidth = 280;
inline constexpr double queryFieldWidthExpanded = 420;
inline constexpr double queryFieldHeight = 32;
inline constexpr double lipHeight = 28;
} // namespace Shelf

namespace Palette {
// The palette window at the compact, regular and large palette sizes, and its smallest size.
inline constexpr ui::Size sizeCompact{560, 420};
inline constexpr ui::Size sizeRegular{820, 500};
inline constexpr ui::Size sizeLarge{1040, 680};
inline constexpr ui::Size minimumSize{520, 360};
inline constexpr double queryRowHeight = 52;
inline constexpr double scopeBarHeight = 32;
inline constexpr double footerHeight = 36;
// Narrowest the clip list and the preview pane may be made beside each other.
inline constexpr double listMinimumWidth = 300;
inline constexpr double paneMinimumWidth = 360;
} // namespace Palette

// The metrics of a clip card at one of the shelf's three densities.
struct Card {
    ui::Size size;
    double radius = 0;
    // Space between neighbouring cards.
    double gap = 0;
    double topPadding = 0;
    double bodyHeight = 0;
    // Inset and corner radius of an image or media body; inset of a text body.
    double mediaInset = 0;
    double mediaRadius = 0;
    double textInset = 0;
    // Lines of prose and of code shown.
    int textLines = 0;
    int codeLines = 0;

    static const Card compact;
    static const Card comfortable;
    // Exactly the metrics of `comfortable`.
    static const Card gallery;

    static constexpr double originStripHeight = 18;
    static constexpr double titleLineHeight = 16;
    static constexpr double badgeRowHeight = 14;
    static constexpr double bottomPadding = 8;
    // How far a hovered card rises, the scale of a pressed card, the side of a hovered card's
    // buttons.
    static constexpr double hoverLift = 2;
    static constexpr double pressedScale = 0.98;
    static constexpr double hoverButton = 20;

    constexpr bool operator==(const Card&) const = default;
};

inline constexpr Card Card::compact{{176, 120}, 12, 10, 6, 64, 6, 8, 10, 4, 5};
inline constexpr Card Card::comfortable{{208, 208}, 16, 12, 10, 128, 6, 10, 12, 8, 9};
inline constexpr Card Card::gallery = Card::comfortable;

namespace Row {
// A clip row in the palette list, and in the compact list.
inline constexpr double height = 44;
inline constexpr double heightCompact = 32;
// Insets of a row's selection background.
inline constexpr double selectionInsetHorizontal = 6;
inline constexpr double selectionInsetVertical = 1;
// Leading insets of a row's type badge and text.
inline constexpr double badgeLeading = 14;
inline constexpr double textLeading = 42;
inline constexpr double thumbnail = 28;
inline constexpr double thumbnailCompact = 20;
inline constexpr double sectionHeaderHeight = 28;
} // namespace Row

namespace Component {
// Least side of a clickable area.
inline constexpr double minimumHitTarget = 24;
// A standard keycap before text scaling: height and horizontal padding; a large keycap's least side
// and corner radius.
inline constexpr double keycapHeight = 16;
inline constexpr double keycapPadding = 4;
inline constexpr double keycapLarge = 56;
inline constexpr double keycapLargeRadius = 10;
// Base heights of query, read-only and suggestion chips; of query chips in the shelf; of
// filter-tray chips; and the widest a chip's label may be.
inline constexpr double chipHeight = 24;
inline constexpr double chipHeightShelf = 22;
inline constexpr double filterChipHeight = 26;
inline constexpr double chipLabelMaximumWidth = 160;
inline constexpr double toastHeight = 36;
inline constexpr double toastMaximumWidth = 420;
inline constexpr double bannerHeight = 32;
// Diameters of an order badge, standard and inside a list row; height of a signal badge.
inline constexpr double orderBadge = 18;
inline constexpr double orderBadgeRow = 16;
inline constexpr double signalBadgeHeight = 16;
// Side of a status button of the panel.
inline constexpr double statusButton = 28;
inline constexpr double emptyStateBodyWidth = 320;
// One slot of the queue slot row, its corner radius, the space between slots and the most slots
// a row draws.
inline constexpr ui::Size slot{10, 8};
inline constexpr double slotRadius = 2.5;
inline constexpr double slotGap = 3;
inline constexpr int slotMaximum = 12;
inline constexpr double checkerSquare = 8;
inline constexpr double hatchSpacing = 6;
} // namespace Component

} // namespace tavlo::TavloLayout

template <> struct std::hash<tavlo::TavloLayout::Card> {
    std::size_t operator()(const tavlo::TavloLayout::Card& card) const noexcept;
};
