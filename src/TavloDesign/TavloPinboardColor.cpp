// Pinboard colour tokens, names, proposals and the nearest colour by hue.
#include "TavloDesign/TavloPinboardColor.h"

#include "Platform/Text/MessageLanguage.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloSystemColor.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavlo {
namespace {

// The system colour paired with its light and dark reference values, written as 0xRRGGBB.
struct PinboardReference {
    TavloSystemColor system;
    std::uint32_t light;
    std::uint32_t dark;
};

// `token` indexes this table by the enumeration's value, so the rows must keep the order of
// `TavloPinboardColor`; the last row, gray, serves graphite.
constexpr std::array<PinboardReference, 8> references{{
    {TavloSystemColor::red, 0xFF3B30, 0xFF453A},
    {TavloSystemColor::orange, 0xFF9500, 0xFF9F0A},
    {TavloSystemColor::yellow, 0xFFCC00, 0xFFD60A},
    {TavloSystemColor::green, 0x28CD41, 0x32D74B},
    {TavloSystemColor::teal, 0x59ADC4, 0x6AC4DC},
    {TavloSystemColor::blue, 0x007AFF, 0x0A84FF},
    {TavloSystemColor::purple, 0xAF52DE, 0xBF5AF2},
    {TavloSystemColor::gray, 0x8E8E93, 0x98989D},
}};

// The position on the colour circle (0...1) and the saturation; none for black and greys.
struct HueAndSaturation {
    double hue;
    double saturation;
};

std::optional<HueAndSaturation> hueAndSaturation(const TavloRGBA& color)
{
    const double maximum = std::max({color.red, color.green, color.blue});
    const double minimum = std::min({color.red, color.green, color.blue});
    const double delta = maximum - minimum;
    // Returning early also keeps the divisions by `delta` and `maximum` below from dividing by
    // zero.
    if (maximum <= 0 || delta <= 0)
        return std::nullopt;
    double hue = 0;
    // The largest channel picks the sector of the circle and the other two the place within it.
    // Orange 0xFF9500 has red largest and green at about 0.584, so its hue is 0.584 ÷ 6, about
    // 0.097. Exact comparison works because `maximum` is a copy of one channel.
    if (color.red == maximum)
        hue = (color.green - color.blue) / delta;
    else if (color.green == maximum)
        hue = (color.blue - color.red) / delta + 2;
    else
        hue = (color.red - color.green) / delta + 4;
    hue /= 6;
    // Reds with more blue than green come out negative: red 1, green 0, blue 0.5 gives about
    // -0.083, which wraps to 0.917.
    if (hue < 0)
        hue += 1;
    return HueAndSaturation{hue, delta / maximum};
}

// Hue is a circle, so the shorter way round counts: 0.95 and 0.05 are 0.1 apart, not 0.9. The
// result is at most 0.5 for hues from 0 to 1.
double hueDistance(double first, double second)
{
    const double apart = std::abs(first - second);
    return std::min(apart, 1 - apart);
}

} // namespace

TavloColorToken token(TavloPinboardColor color)
{
    const PinboardReference& reference = references[static_cast<std::size_t>(color)];
    return TavloColorToken{
        "pinboard." + std::string(rawValue(color)),
        TavloColorSource::system(reference.system,
                                 TavloAdaptive<TavloRGBA>(TavloRGBA::hex(reference.light), TavloRGBA::hex(reference.dark))),
    };
}

ui::Color resolve(TavloPinboardColor color, ui::Context& context)
{
    return token(color).resolve(context);
}

std::string localizedName(TavloPinboardColor color)
{
    return DesignStrings::pinboardColorName(color, MessageLanguage::locale());
}

TavloPinboardColor nextPinboardColor(std::span<const TavloPinboardColor> used)
{
    constexpr auto colors = allCases<TavloPinboardColor>();
    for (TavloPinboardColor candidate : colors) {
        if (std::find(used.begin(), used.end(), candidate) == used.end())
            return candidate;
    }
    // Reached once every colour is in use, so there are at least eight entries: eight give red,
    // nine give orange.
    return colors[used.size() % colors.size()];
}

TavloPinboardColor nearestPinboardColor(const TavloRGBA& color)
{
    const std::optional<HueAndSaturation> target = hueAndSaturation(color);
    // A faint tint has a hue but hardly shows it: red 1 with green and blue at 0.9 has saturation
    // 0.1 and becomes graphite.
    if (!target || target->saturation < 0.15)
        return TavloPinboardColor::graphite;
    TavloPinboardColor best = TavloPinboardColor::red;
    // Larger than any hue distance, so the first candidate always replaces it.
    double bestDistance = 2;
    for (TavloPinboardColor candidate : allCases<TavloPinboardColor>()) {
        // The reference grey 0x8E8E93 is slightly blue, with a hue of about 0.667. Left in, it
        // would win over blue, at about 0.587, for a pure blue input.
        if (candidate == TavloPinboardColor::graphite)
            continue;
        // The light reference is used whatever the current appearance, so the same input gives the
        // same pinboard colour in both.
        const std::optional<HueAndSaturation> candidateHue = hueAndSaturation(token(candidate).reference(TavloAppearance::light));
        const double distance = hueDistance(target->hue, candidateHue ? candidateHue->hue : 0);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace tavlo
