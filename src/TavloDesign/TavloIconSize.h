// Point sizes of symbol images, glyph fonts and application icons.
#pragma once

namespace tavlo::TavloIconSize {

inline constexpr double xs = 10;
inline constexpr double s = 12;
inline constexpr double m = 14;
inline constexpr double l = 17;
// Side of the regular type badge, and the symbol inside it.
inline constexpr double typeBadge = 18;
inline constexpr double typeBadgeGlyph = 10;
// The symbol of a full empty state.
inline constexpr double empty = 40;
// Source application icons: in a list row, on a card, on a compact card, in the panel footer, in
// the info view of a clip.
inline constexpr double appIconRow = 12;
inline constexpr double appIconCard = 16;
inline constexpr double appIconCardCompact = 14;
inline constexpr double appIconFooter = 14;
inline constexpr double appIconInfo = 32;
// A thumbnail in a menu of the menu-bar item; the glyph of the status item; the glyph of a drop
// target.
inline constexpr double menuThumbnail = 16;
inline constexpr double statusItem = 18;
inline constexpr double dropTarget = 13;

} // namespace tavlo::TavloIconSize
