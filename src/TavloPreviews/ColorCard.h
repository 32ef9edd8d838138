// The card of a colour: the media area filled with it (over a checkerboard when translucent),
// with the colour as copied at the bottom left and, on regular cards, its best WCAG contrast
// ("AAA 8.6:1") at the bottom right, in every language. The labels' ink reads on the colour as it
// looks over the light checker squares. A colour that does not parse shows the text card.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

class Locale;
struct TavloRGBA;

struct ColorCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    // The ink of both labels: dark or light content label, chosen against the colour composited
    // over the light appearance's light checker square.
    static const TavloColorToken& labelInk(const TavloRGBA& color);
    // The larger of the colour's contrast ratios against white and black, measured as it looks
    // over white.
    static double contrastRatio(const TavloRGBA& color);
    // The level, a blank, the ratio with one fraction digit and ":1".
    static std::string contrastText(const TavloRGBA& color, const Locale& locale);

    ui::View body(ui::Context& context) const;

    bool operator==(const ColorCard&) const = default;
};

} // namespace tavlo
