// A named colour recipe: views never hold raw colours, they name a token and resolve it for the
// theme they draw in.
//
// Resolution applies one rule of the token's own: a token marked opaque under reduce transparency
// resolves at alpha 1 when the theme reduces transparency. This desktop has no palette of system
// colours, so a token that names one draws the reference colour it carries, and `color(in:)`
// gives the same colour as `resolved(in:)`.
//
// Derived tokens (`opacity`, `opaque`) are made on demand by the views that use them and are never
// opaque under reduce transparency; their names say what they are ("accent @ 0.55",
// "surfaceWindow.opaque").
#pragma once

#include "TavloDesign/TavloAdaptive.h"
#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloColorSource.h"
#include "TavloDesign/TavloRGBA.h"

#include "Platform/UI/Drawing/Color.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tavlo::ui {
class Context;
class EnvironmentValues;
} // namespace tavlo::ui

namespace tavlo {

struct TavloTheme;

struct TavloColorToken {
    using Source = TavloColorSource;

    std::string name;
    Source source;
    bool isOpaqueUnderReduceTransparency = false;

    // A token of four explicit colours, one per appearance; or of four opaque ones given as
    // 0xRRGGBB.
    static TavloColorToken fixed(std::string name, const TavloAdaptive<TavloRGBA>& colors, bool isOpaqueUnderReduceTransparency = false);
    static TavloColorToken fixed(std::string name, const TavloAdaptive<std::uint32_t>& opaqueColors);

    const std::string& description() const { return name; }

    // The colour in the theme, with the reduce-transparency rule applied.
    TavloRGBA resolved(const TavloTheme& theme) const;
    // The colour for an appearance: resolved in the theme made from the appearance alone (reduce
    // transparency off, the reference accent), so the token's flag never applies.
    TavloRGBA reference(TavloAppearance appearance) const;
    ui::Color color(const TavloTheme& theme) const;
    // Hosted widgets take the same colour as views.
    ui::Color nsColor(const TavloTheme& theme) const { return color(theme); }
    // The token as a view's fill or foreground: resolved in the theme of the component's
    // environment (TavloTheme(context)), so it follows the colour scheme, contrast, reduce
    // transparency, solid background and accent override above the component.
    ui::Color resolve(ui::Context& context) const;
    // The same from the environment a shape is drawn in: this makes a token a shape style of the
    // view layer (`Capsule().fill(TavloColor::surfaceCard())`), resolved each time it draws.
    ui::Color resolve(const ui::EnvironmentValues& environment) const;

    // The token with its alpha scaled by `factor` in every appearance.
    TavloColorToken opacity(double factor) const;
    // The token with its alpha scaled per appearance; named after the light factor.
    TavloColorToken opacity(const TavloAdaptive<double>& factors) const;
    TavloColorToken opaque() const;

    bool operator==(const TavloColorToken&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TavloColorToken> {
    std::size_t operator()(const tavlo::TavloColorToken& token) const noexcept;
};
