// The background of the floating surfaces (toasts, the panel's overlays, sheets and lip): the
// content clipped to a capsule or rounded rectangle, on glass with a legibility layer, falling
// back to an opaque bordered surface whenever transparency would hurt legibility.
//
// - The solid fallback, under reduce transparency, the solid background or increased contrast
//   (the desktop's or forced): the content on "surfaceSolid", with a one-device-pixel border of
//   "lineHairline" (one point under increased contrast) that takes no pointer events. The fill
//   casts the "panel" shadow only when transparency is reduced (or the background solid) and
//   `drawsSolidShadow` asks for it; otherwise the flat "e0", so increased contrast alone casts
//   none.
// - `hostedByWindow`: only the legibility layer behind the content; the window draws the glass.
// - `drawnInView`: the same on Linux. Qt has no backdrop blur and compositors differ, so the
//   surface draws no glass of its own and the legibility layer stands over whatever the window
//   shows; a translucent window is the windowing layer's choice.
//
// When kept open, an accent outline at 0.7 opacity lies inside the edge above everything, again
// taking no pointer events, so clicks on either line reach the content. Every layer follows the
// same outline, which has no default radius: a capsule's ends are half its shorter side round.
#pragma once

#include "TavloDesign/TavloSurfaceShape.h"

#include "Platform/UI/View.h"

#include <optional>

namespace tavlo {

struct TavloEnvironmentTraits;

struct TavloGlassSurface {
    struct Outline {
        // None for a capsule.
        std::optional<double> cornerRadius;

        static Outline roundedRectangle(double cornerRadius) { return {cornerRadius}; }
        static Outline capsule() { return {std::nullopt}; }
        TavloSurfaceShape shape() const { return TavloSurfaceShape{cornerRadius, 0}; }
        bool operator==(const Outline&) const = default;
    };
    enum class GlassSource { drawnInView, hostedByWindow };

    Outline outline;
    GlassSource glass = GlassSource::drawnInView;
    bool isKeepOpen = false;
    bool drawsSolidShadow = false;
    ui::View content;

    // Reduce transparency, the solid background or increased contrast, the desktop's or forced.
    static bool usesSolidFallback(const TavloEnvironmentTraits& traits);

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloGlassSurface&) const = default;
};

} // namespace tavlo
