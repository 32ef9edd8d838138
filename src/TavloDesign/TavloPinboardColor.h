// The eight colours a pinboard can carry. A pinboard stores its colour as the raw value ("orange");
// everywhere else it is this enumeration, which gives the token that draws it (named
// "pinboard.orange"), its localised name, the colour to propose for a new pinboard and the
// pinboard colour nearest in hue to any colour.
//
// Each colour is the desktop colour of the same position (graphite is the system grey), drawn
// here as its reference colour: one for the light pair of appearances, one for the dark pair.
#pragma once

#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloRGBA.h"
#include "TavloDomain/RawValueEnum.h"

#include "Platform/UI/Drawing/Color.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tavlo::ui {
class Context;
}

namespace tavlo {

enum class TavloPinboardColor {
    red,
    orange,
    yellow,
    green,
    teal,
    blue,
    purple,
    graphite,
};

template <> struct RawValues<TavloPinboardColor> {
    static constexpr std::array<std::string_view, 8> texts{"red", "orange", "yellow", "green", "teal", "blue", "purple", "graphite"};
};

// Made anew on each call.
TavloColorToken token(TavloPinboardColor color);
// The colour as a view's fill: its token resolved in the component's environment.
ui::Color resolve(TavloPinboardColor color, ui::Context& context);
// The colour's name in the user's current locale ("Red", "Kırmızı"); views drawn under a locale of
// their own ask `DesignStrings::pinboardColorName` with it.
std::string localizedName(TavloPinboardColor color);

// The colour for a new pinboard beside pinboards of the `used` colours: the first colour not yet
// used, or once all eight are, the one at (number of pinboards) modulo 8, duplicates counted.
TavloPinboardColor nextPinboardColor(std::span<const TavloPinboardColor> used);
// The pinboard colour closest in hue to the red, green and blue of `color` (sRGB, 0...1); graphite
// for black, greys and colours below 0.15 saturation. A tie keeps the earlier colour.
TavloPinboardColor nearestPinboardColor(const TavloRGBA& color);

} // namespace tavlo
