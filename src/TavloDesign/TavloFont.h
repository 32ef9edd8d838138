// The design system's 27 text styles, constants fixed at build time, and `all`, the list of them in
// declaration order.
#pragma once

#include "TavloDesign/TavloTextStyle.h"

#include <array>

namespace tavlo::TavloFont {

using Face = TavloTextStyle::Face;
using Weight = TavloTextStyle::Weight;

// The arguments are positional: name, face, size, weight, line height, tracking and a flag. The
// name string repeats the constant's identifier, so a rename has to change both.
inline constexpr TavloTextStyle query{"query", Face::sfPro, 20, Weight::regular, 24, -0.2, false};
inline constexpr TavloTextStyle shortText{"shortText", Face::sfPro, 20, Weight::medium, 24, -0.2, false};
inline constexpr TavloTextStyle body{"body", Face::sfPro, 13, Weight::regular, 17, 0, false};
inline constexpr TavloTextStyle bodyEmphasis{"bodyEmphasis", Face::sfPro, 13, Weight::semibold, 17, 0, false};
// Differs from `body` only in its name and in a line height of 19 instead of 17, which sets
// wrapped lines two points further apart at the same glyph size.
inline constexpr TavloTextStyle bodyReading{"bodyReading", Face::sfPro, 13, Weight::regular, 19, 0, false};
inline constexpr TavloTextStyle cardBody{"cardBody", Face::sfPro, 12, Weight::regular, 16, 0, false};
// Has the same figures as `controlEmphasis`; they are separate constants, so a change to one does
// not carry over to the other.
inline constexpr TavloTextStyle cardTitle{"cardTitle", Face::sfPro, 12, Weight::semibold, 16, 0, false};
inline constexpr TavloTextStyle control{"control", Face::sfPro, 12, Weight::medium, 16, 0, false};
inline constexpr TavloTextStyle controlEmphasis{"controlEmphasis", Face::sfPro, 12, Weight::semibold, 16, 0, false};
inline constexpr TavloTextStyle meta{"meta", Face::sfPro, 11, Weight::regular, 14, 0.06, true};
inline constexpr TavloTextStyle sectionHeader{"sectionHeader", Face::sfPro, 11, Weight::semibold, 14, 0.06, false};
// Matches `meta` in everything but the name and the last flag.
inline constexpr TavloTextStyle compactBody{"compactBody", Face::sfPro, 11, Weight::regular, 14, 0.06, false};
inline constexpr TavloTextStyle shortTextGallery{"shortTextGallery", Face::newYork, 22, Weight::medium, 27, 0, false};
inline constexpr TavloTextStyle onboardingTitle{"onboardingTitle", Face::newYork, 26, Weight::semibold, 32, -0.3, false};
// The inline keys of TavloKeycap take only the font from this style and get their tracking from
// TavloKeycap::tracking(), which has its own 0.2. A change of tracking here does not reach them.
inline constexpr TavloTextStyle keycap{"keycap", Face::sfProRounded, 10, Weight::semibold, 12, 0.2, false};
inline constexpr TavloTextStyle keycapLarge{"keycapLarge", Face::sfProRounded, 24, Weight::medium, 28, 0, false};
inline constexpr TavloTextStyle counter{"counter", Face::sfProRounded, 10, Weight::bold, 12, 0, true};
inline constexpr TavloTextStyle counterMenuBar{"counterMenuBar", Face::sfProRounded, 12, Weight::semibold, 15, 0, true};
inline constexpr TavloTextStyle counterLarge{"counterLarge", Face::sfProRounded, 28, Weight::semibold, 32, 0, true};
// Tracking is not scaled with the text, so the three otp sizes carry their own: 1.0 at 26 points,
// 0.8 at 20 and 0.6 at 17.
inline constexpr TavloTextStyle otp{"otp", Face::sfProRounded, 26, Weight::semibold, 30, 1.0, true};
inline constexpr TavloTextStyle otpCompact{"otpCompact", Face::sfProRounded, 20, Weight::semibold, 24, 0.8, true};
inline constexpr TavloTextStyle otpRow{"otpRow", Face::sfProRounded, 17, Weight::semibold, 22, 0.6, true};
inline constexpr TavloTextStyle dateDay{"dateDay", Face::sfProRounded, 34, Weight::semibold, 38, -0.5, true};
inline constexpr TavloTextStyle mono{"mono", Face::sfMono, 12, Weight::regular, 16, 0, false};
inline constexpr TavloTextStyle monoCard{"monoCard", Face::sfMono, 11, Weight::regular, 14, 0, false};
inline constexpr TavloTextStyle monoSmall{"monoSmall", Face::sfMono, 10, Weight::regular, 13, 0, false};
inline constexpr TavloTextStyle swatchValue{"swatchValue", Face::sfMono, 13, Weight::medium, 17, 0, false};

// The list is kept by hand. A new style needs its entry here and a higher count: an extra entry
// without the higher count does not compile, but a style left out of the list raises no error. The
// elements are copies, so compare them with the constants by value, not by address.
inline constexpr std::array<TavloTextStyle, 27> all{
    query,        shortText,     body,        bodyEmphasis,     bodyReading,     cardBody, cardTitle,   control,   controlEmphasis,
    meta,         sectionHeader, compactBody, shortTextGallery, onboardingTitle, keycap,   keycapLarge, counter,   counterMenuBar,
    counterLarge, otp,           otpCompact,  otpRow,           dateDay,         mono,     monoCard,    monoSmall, swatchValue,
};

} // namespace tavlo::TavloFont
