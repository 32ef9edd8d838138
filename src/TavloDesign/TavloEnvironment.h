// The design system's environment values, through which the application and its previews steer a
// view subtree, and the view modifiers that write them:
//
//     tavloAppearance(tavloSolidBackground(preview, true), TavloAppearance::increasedContrastDark)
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

#include <optional>

namespace tavlo::ui {
class View;
}

namespace tavlo::env {

inline const ui::EnvironmentKey<TavloTextScale> tavloTextScale{"tavloTextScale", TavloTextScale::medium};
inline const ui::EnvironmentKey<bool> tavloSolidBackground{"tavloSolidBackground", false};
inline const ui::EnvironmentKey<std::optional<TavloRGBA>> tavloAccentOverride{"tavloAccentOverride", std::nullopt};
inline const ui::EnvironmentKey<bool> tavloForcesIncreasedContrast{"tavloForcesIncreasedContrast", false};
// Set while a truncation probe draws the subtree (TruncationProbe.h).
inline const ui::EnvironmentKey<bool> isProbingTruncation{"isProbingTruncation", false};

} // namespace tavlo::env

namespace tavlo {

ui::View tavloTextScale(const ui::View& view, TavloTextScale scale);
ui::View tavloSolidBackground(const ui::View& view, bool solid);
ui::View tavloIncreasedContrast(const ui::View& view, bool increased);
ui::View tavloAccent(const ui::View& view, std::optional<TavloRGBA> accent);
// Pins the subtree to an appearance: its colour scheme, and whether increased contrast is forced
// (on for the two increased-contrast appearances, off for the others, even under a subtree that
// forces it).
ui::View tavloAppearance(const ui::View& view, TavloAppearance appearance);

} // namespace tavlo
