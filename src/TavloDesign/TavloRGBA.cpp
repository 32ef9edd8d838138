// Colour arithmetic: compositing, luminance, contrast and the printed form.
#include "TavloDesign/TavloRGBA.h"

#include "TavloDesign/DecimalText.h"
#include "TavloDomain/HashCombiner.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavlo {
namespace {

double linearised(double channel)
{
    if (channel <= 0.04045)
        return channel / 12.92;
    return std::pow((channel + 0.055) / 1.055, 2.4);
}

// A channel as the byte of the printed form: 0 at or below 0, else min(c, 1) × 255 rounded.
int printedByte(double channel)
{
    if (!(channel > 0))
        return 0;
    return static_cast<int>(std::round(std::min(channel, 1.0) * 255));
}

double quantizedChannel(double channel)
{
    return std::round(channel * 255) / 255;
}

} // namespace

TavloRGBA TavloRGBA::composited(const TavloRGBA& backdrop) const
{
    const double coverage = alpha;
    const double outAlpha = coverage + (1 - coverage) * backdrop.alpha;
    if (!(outAlpha > 0))
        return clear;
    const auto channel = [&](double foreground, double behind) {
        return (foreground * coverage + behind * backdrop.alpha * (1 - coverage)) / outAlpha;
    };
    return TavloRGBA{channel(red, backdrop.red), channel(green, backdrop.green), channel(blue, backdrop.blue), outAlpha};
}

double TavloRGBA::relativeLuminance() const
{
    return 0.2126 * linearised(red) + 0.7152 * linearised(green) + 0.0722 * linearised(blue);
}

double TavloRGBA::contrastRatio(const TavloRGBA& other) const
{
    const double mine = relativeLuminance();
    const double theirs = other.relativeLuminance();
    return (std::max(mine, theirs) + 0.05) / (std::min(mine, theirs) + 0.05);
}

TavloRGBA TavloRGBA::quantized() const
{
    return TavloRGBA{quantizedChannel(red), quantizedChannel(green), quantizedChannel(blue), alpha};
}

std::string TavloRGBA::description() const
{
    static constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string text = "#";
    for (double channel : {red, green, blue}) {
        const int byte = printedByte(channel);
        text += digits[static_cast<std::size_t>(byte >> 4)];
        text += digits[static_cast<std::size_t>(byte & 0xF)];
    }
    if (alpha < 1)
        text += " @ " + decimalText(alpha);
    return text;
}

} // namespace tavlo

std::size_t std::hash<tavlo::TavloRGBA>::operator()(const tavlo::TavloRGBA& color) const noexcept
{
    return tavlo::HashCombiner().add(color.red).add(color.green).add(color.blue).add(color.alpha).value();
}
