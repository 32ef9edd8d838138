// The look colour tokens are resolved against: colour scheme, contrast, whether surfaces must be
// opaque, and the accent colour.
//
// A theme is made from an appearance alone (reduce transparency off and the reference accent
// unless given: what components that hold traits use) or from a component's environment, which
// honours the accent override, the desktop's accent, forced increased contrast and the
// solid-background setting:
//   - increased contrast when the desktop's contrast is increased, else when it is forced;
//   - the accent override when set, else the desktop's accent (`ui::env::accentColor`: the desktop
//     portal's accent colour, where the desktop offers one), else the reference accent of the
//     colour scheme (#0A84FF dark, #007AFF light);
//   - reduce transparency when the desktop asks for it, else the solid-background setting.
// Code drawn outside the view tree (hosted editors) takes `current`, the theme of the desktop's
// appearance (DesktopAppearanceWatcher) and the solid-background setting; its accent is #007AFF in
// both schemes unless the desktop offers one.
// Keys are read only where the rule needs them, so a component is evaluated again only when a
// value that decided its theme changes.
#pragma once

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloRGBA.h"

#include "Platform/Desktop/DesktopAppearance.h"
#include "Platform/UI/Drawing/ColorScheme.h"
#include "Platform/UI/Drawing/ColorSchemeContrast.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace tavlo::ui {
class Context;
class EnvironmentValues;
} // namespace tavlo::ui

namespace tavlo {

struct TavloTheme {
    ui::ColorScheme colorScheme = ui::ColorScheme::light;
    ui::ColorSchemeContrast contrast = ui::ColorSchemeContrast::standard;
    bool reduceTransparency = false;
    TavloRGBA accent;

    TavloTheme(ui::ColorScheme colorScheme, ui::ColorSchemeContrast contrast, bool reduceTransparency, TavloRGBA accent)
        : colorScheme(colorScheme), contrast(contrast), reduceTransparency(reduceTransparency), accent(accent)
    {
    }
    explicit TavloTheme(TavloAppearance appearance, bool reduceTransparency = false, std::optional<TavloRGBA> accent = std::nullopt);
    explicit TavloTheme(ui::Context& context);
    // The same theme from the environment a view is drawn in, without recording what was read.
    explicit TavloTheme(const ui::EnvironmentValues& environment);
    static TavloTheme current(const DesktopAppearance& desktop, bool solidBackground);

    TavloAppearance appearance() const { return tavlo::appearance(colorScheme, contrast); }
    bool isIncreasedContrast() const { return contrast == ui::ColorSchemeContrast::increased; }
    // The opacity at which the accent tints selected surfaces: the appearance's start opacity
    // lowered in steps of 0.02 until secondary text keeps its required contrast on the tint.
    double selectionTintOpacity() const;
    // The selection tint times 0.6, on the nearest hundredth (halves away from zero).
    double multiSelectionTintOpacity() const;
    // Whether the accent is the "brand" colour of any appearance (red, green and blue each within
    // 0.01; alpha not compared).
    bool isAccentBrand() const;

    bool operator==(const TavloTheme&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TavloTheme> {
    std::size_t operator()(const tavlo::TavloTheme& theme) const noexcept;
};
