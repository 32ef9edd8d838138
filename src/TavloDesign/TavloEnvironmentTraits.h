// What a view of the design system reads from its environment, made once per evaluation of a
// component's body:
//
//     ui::View body(ui::Context& context) const
//     {
//         const TavloEnvironmentTraits traits(context);
//         ... TavloColor::lineCard().reference(traits.appearance()), traits.hairline() ...
//     }
//
// It reads the colour scheme, contrast, reduce transparency, reduce motion, differentiate without
// colour, accent and display scale of the desktop, and the design system's forced increased
// contrast, solid background, accent override and text scale; views read only the derived values.
//
// One accent in every window: a component drawing "the accent" through its traits gets the same
// colour as the caret and the links of the view tree it sits in (the override, else the desktop's
// accent, else the reference accent).
#pragma once

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloTheme.h"
#include "TavloDesign/TavloTextScale.h"

#include "Platform/UI/Drawing/ColorScheme.h"
#include "Platform/UI/Drawing/ColorSchemeContrast.h"

#include <optional>

namespace tavlo::ui {
class Context;
}

namespace tavlo {

struct TavloEnvironmentTraits {
    ui::ColorScheme colorScheme = ui::ColorScheme::light;
    ui::ColorSchemeContrast contrast = ui::ColorSchemeContrast::standard;
    bool forcesIncreasedContrast = false;
    bool systemReduceTransparency = false;
    bool solidBackground = false;
    bool systemReduceMotion = false;
    bool systemDifferentiateWithoutColor = false;
    // Device pixels per point.
    double displayScale = 1;
    TavloTextScale tavloTextScale = TavloTextScale::medium;
    // The accent override, else the desktop's accent; none takes the reference accent.
    std::optional<TavloRGBA> accent;

    explicit TavloEnvironmentTraits(ui::Context& context);

    // Increased contrast (the desktop's or forced) picks the increased-contrast form of the scheme.
    TavloAppearance appearance() const { return tavlo::appearance(colorScheme == ui::ColorScheme::dark, isIncreasedContrast()); }
    bool isIncreasedContrast() const { return contrast == ui::ColorSchemeContrast::increased || forcesIncreasedContrast; }
    // One device pixel, or one point under increased contrast.
    double hairline() const;
    // One device pixel, whatever the contrast.
    double pixel() const;
    bool reduceTransparency() const { return systemReduceTransparency || solidBackground; }
    bool reduceMotion() const { return systemReduceMotion; }
    bool differentiateWithoutColor() const { return systemDifferentiateWithoutColor; }
    TavloTextScale textScale() const { return tavloTextScale; }
    // What a view holding traits resolves its colour tokens in: the theme of `appearance` with the
    // accent in effect, whose fills go opaque when transparency is reduced.
    TavloTheme theme() const { return TavloTheme(appearance(), reduceTransparency(), accent); }
};

} // namespace tavlo
