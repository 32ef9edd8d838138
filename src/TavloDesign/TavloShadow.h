// Elevation as named shadow tokens: one list of layers for the light appearances and a denser one
// for the dark ones. A token marked replaced by a border casts nothing under increased contrast,
// where the surface that uses it draws a border instead.
//
// The dark inner stroke travels with the token (and counts in its equality) for the surfaces that
// draw it; the shadow itself never does.
#pragma once

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloRGBA.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct TavloShadow {
    // One shadow: its vertical offset (positive downwards) and blur diameter in points, and its
    // colour. Shadows have no horizontal offset.
    struct Layer {
        double y = 0;
        double blur = 0;
        TavloRGBA color;

        bool operator==(const Layer&) const = default;
    };

    std::string name;
    std::vector<Layer> light;
    std::vector<Layer> dark;
    std::optional<TavloRGBA> darkInnerStroke;
    bool isReplacedByBorderInIncreasedContrast = false;

    const std::string& description() const { return name; }

    // The layers for the appearance: light or dark, and none under increased contrast when the
    // token gives way to a border.
    const std::vector<Layer>& layers(TavloAppearance appearance) const;

    static const TavloShadow& e0();
    static const TavloShadow& e1();
    static const TavloShadow& e2();
    static const TavloShadow& e3();
    static const TavloShadow& panel();
    static const TavloShadow& text();
    // The six tokens in that order.
    static const std::vector<TavloShadow>& all();

    bool operator==(const TavloShadow&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TavloShadow> {
    std::size_t operator()(const tavlo::TavloShadow& shadow) const noexcept;
};
