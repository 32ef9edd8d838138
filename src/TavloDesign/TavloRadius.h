// Corner radii, in points, and the two computations on them.
#pragma once

#include <algorithm>

namespace tavlo::TavloRadius {

// The panel window's glass in the shelf and the palette layouts; the peek strip.
inline constexpr double shelf = 26;
inline constexpr double palette = 24;
inline constexpr double peekStrip = 24;
// A lift and an overlay over the panel.
inline constexpr double lift = 22;
inline constexpr double overlay = 18;
// A clip card (comfortable and gallery densities, compact density) and the media inside it.
inline constexpr double card = 16;
inline constexpr double cardCompact = 12;
inline constexpr double cardMedia = 10;
inline constexpr double cardMediaCompact = 8;
inline constexpr double peekTile = 14;
// The selection of a list row.
inline constexpr double row = 10;
inline constexpr double raisedSheet = 14;
// An inset field or group.
inline constexpr double well = 8;
inline constexpr double thumbnail = 7;
inline constexpr double thumbnailSmall = 5;
// The regular type badge, and the small and mini ones.
inline constexpr double typeBadge = 5;
inline constexpr double typeBadgeSmall = 4;
inline constexpr double keycap = 4;
// An icon tile of the settings window.
inline constexpr double settingsIcon = 5;
// The highlight behind a search match in text.
inline constexpr double matchHighlight = 2;

// The radius that turns a rounded rectangle of this height into a capsule.
constexpr double capsule(double height)
{
    return height * 0.5;
}

// The radius of a shape nested `inset` points inside a rounded shape of radius `radius`: the
// difference, but never below 4, so a deep inset keeps a visible corner.
constexpr double concentric(double radius, double inset)
{
    return std::max(radius - inset, 4.0);
}

} // namespace tavlo::TavloRadius
