// The one value every card lays itself out by: the density it was asked for, the exact size its
// body fills (card width and body height, in points), and whether it takes its compact layout.
//
// Without a size override the size is the density preset's width and body height at the text
// scale; an override is taken as given, unscaled. Compact cards are those of the compact density,
// and any card whose height lies strictly below the comfortable preset's body height at the scale
// (a height that is not a number never does): the peek strip's 116 × 64 tiles are compact.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace tavlo {

struct CardMetrics {
    ClipCardDensity density;
    ui::Size size;
    bool isCompact;

    CardMetrics(ClipCardDensity density, TavloTextScale scale, std::optional<ui::Size> sizeOverride);

    // The preset cards take paddings, radii and line counts from: compact for compact metrics,
    // else the density's own.
    const TavloLayout::Card& preset() const;

    bool operator==(const CardMetrics&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::CardMetrics> {
    std::size_t operator()(const tavlo::CardMetrics& metrics) const noexcept;
};
