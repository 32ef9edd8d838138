// The design system's environment values, through which the application and its previews steer a
// view subtree, and the view modifiers that write them:
//
//     preview.modifier(tavloSolidBackground(true)).modifier(tavloAppearance(TavloAppearance::increasedContrastDark))
//
// - `env::tavloTextScale`: the user's text size for every text style (default medium).
// - `env::tavloSolidBackground`: opaque instead of translucent backgrounds; counts as reduce
//   transparency.
// - `env::tavloAccentOverride`: an accent that replaces the desktop's in themes made from the
//   environment.
// - `env::tavloForcesIncreasedContrast`: the increased-contrast appearance even where the desktop's
//   contrast is standard.
#pragma once

#include "TavloDesign/TavloAppearance.h"
#include "TavloDesign/TavloRGBA.h"
#include "TavloDesign/TavloTextScale.h"

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/View.h"

#include <optional>

namespace tavlo::env {

inline const ui::EnvironmentKey<TavloTextScale> tavloTextScale{"tavloTextScale", TavloTextScale::medium};
inline const ui::EnvironmentKey<bool> tavloSolidBackground{"tavloSolidBackground", false};
inline const ui::EnvironmentKey<std::optional<TavloRGBA>> tavloAccentOverride{"tavloAccentOverride", std::nullopt};
inline const ui::EnvironmentKey<bool> tavloForcesIncreasedContrast{"tavloForcesIncreasedContrast", false};
// Set while a truncation probe draws the subtree (TruncationProbe.h).
inline const ui::EnvironmentKey<bool> isProbingTruncation{"isProbingTruncation", false};

} // namespace tavlo::env

namespace tavlo {

// Writes one of the values above for the subtree.
template <typename T> struct TavloEnvironmentWrite {
    const ui::EnvironmentKey<T>* key;
    T value;

    ui::View body(ui::Context&, const ui::View& content) const { return content.environment(*key, value); }
    bool operator==(const TavloEnvironmentWrite&) const = default;
};

// Pins the subtree to an appearance: its colour scheme, and whether increased contrast is forced
// (on for the two increased-contrast appearances, off for the others, even under a subtree that
// forces it).
struct TavloAppearanceModifier {
    TavloAppearance appearance;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloAppearanceModifier&) const = default;
};

TavloEnvironmentWrite<TavloTextScale> tavloTextScale(TavloTextScale scale);
TavloEnvironmentWrite<bool> tavloSolidBackground(bool solid);
TavloEnvironmentWrite<bool> tavloIncreasedContrast(bool increased);
TavloEnvironmentWrite<std::optional<TavloRGBA>> tavloAccent(std::optional<TavloRGBA> accent);
TavloAppearanceModifier tavloAppearance(TavloAppearance appearance);

} // namespace tavlo
