// The named colour tokens of the design system (`TavloColor::textSecondary()` is the token
// "textSecondary") and the constants that go with them.
//
// Tokens are listed in declaration order, the order of `all()`. "glyphPrimary" and "glyphSecondary"
// carry the very sources of "textPrimary" and "textSecondary" under their own names, so they
// always resolve alike. The "system" tokens ("surfaceWindow", "focusRing", "statusCapturing",
// "statusPaused", "statusProblem") draw their reference colours here.
#pragma once

#include "TavloDesign/TavloAdaptive.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloRGBA.h"

#include <vector>

namespace tavlo::TavloColor {

const TavloColorToken& accent();
const TavloColorToken& brand();
const TavloColorToken& primary();
const TavloColorToken& onPrimary();
const TavloColorToken& accentTintSelection();
const TavloColorToken& accentTintMulti();
const TavloColorToken& ringContrastLine();
const TavloColorToken& accentControlFill();
const TavloColorToken& accentControlBorder();
const TavloColorToken& signal();
const TavloColorToken& signalEdge();
const TavloColorToken& onSignal();
const TavloColorToken& queueTrayFill();
const TavloColorToken& brandInk();
const TavloColorToken& brandDeep();
const TavloColorToken& brandPaper();
const TavloColorToken& legibilityLayer();
const TavloColorToken& surfaceCard();
const TavloColorToken& surfaceCardHover();
const TavloColorToken& surfaceRaised();
const TavloColorToken& surfaceWell();
const TavloColorToken& surfaceWellStrong();
const TavloColorToken& surfaceSolid();
const TavloColorToken& surfaceWindow();
const TavloColorToken& checkerLight();
const TavloColorToken& checkerDark();
const TavloColorToken& hatch();
const TavloColorToken& textPrimary();
const TavloColorToken& textSecondary();
const TavloColorToken& textTertiary();
const TavloColorToken& textOnMedia();
const TavloColorToken& glyphPrimary();
const TavloColorToken& glyphSecondary();
const TavloColorToken& highlightMatch();
const TavloColorToken& contentLabelDark();
const TavloColorToken& contentLabelLight();
const TavloColorToken& keycapInnerShadow();
const TavloColorToken& mediaControlSolid();
const TavloColorToken& lineHairline();
const TavloColorToken& lineCard();
const TavloColorToken& lineCardTopHighlight();
const TavloColorToken& lineDashed();
const TavloColorToken& focusRing();
const TavloColorToken& statusCapturing();
const TavloColorToken& statusCapturingInk();
const TavloColorToken& statusPaused();
const TavloColorToken& statusPausedInk();
const TavloColorToken& statusProblem();
const TavloColorToken& statusProblemInk();
const TavloColorToken& diffRemovedFill();
const TavloColorToken& diffRemovedInk();
const TavloColorToken& diffAddedFill();
const TavloColorToken& diffAddedInk();

// The 53 tokens in declaration order, from "accent" to "diffAddedInk".
const std::vector<TavloColorToken>& all();

// The accent of a theme that names none: #007AFF for the light pair of appearances, #0A84FF for
// the dark pair.
inline constexpr TavloAdaptive<TavloRGBA> referenceAccent(TavloRGBA::hex(0x007AFF), TavloRGBA::hex(0x0A84FF));

// The start opacities of the accent-tint search behind `TavloTheme::selectionTintOpacity`.
inline constexpr TavloAdaptive<double> accentTintSelectionOpacity(0.16, 0.28, 0.24, 0.36);
// The factor of `TavloTheme::multiSelectionTintOpacity`.
inline constexpr double accentTintMultiFactor = 0.6;
// The opacities with which status colours become tinted fills (banners, invalid-line strips).
inline constexpr TavloAdaptive<double> bannerTintOpacity(0.12, 0.2, 0.12, 0.2);

// The glass material of translucent surfaces; the glass surface decides how it draws.
enum class Glass { regular };
inline constexpr Glass glass = Glass::regular;

// Dimming opacities, and the one of the palette layout.
inline constexpr double dim = 0.8;
inline constexpr double dimPalette = 0.6;

} // namespace tavlo::TavloColor
