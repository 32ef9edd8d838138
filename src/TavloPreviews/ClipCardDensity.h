// How densely the panel lays out clip cards, stored as its raw text ("compact", "comfortable",
// "gallery"; `fromRawValue` reads one back, case-sensitively), and the card preset of each.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ClipCardDensity {
    compact,
    comfortable,
    gallery,
};

template <> struct RawValues<ClipCardDensity> {
    static constexpr std::array<std::string_view, 3> texts{"compact", "comfortable", "gallery"};
};

const TavloLayout::Card& card(ClipCardDensity density);

// The preset's card width and body height at the text scale, each on whole points.
ui::Size cardSize(ClipCardDensity density, TavloTextScale scale);

} // namespace tavlo
