// Hexadecimal colours.
#include "TavloDetection/ColorNotation.h"

#include "Platform/Text/Hexadecimal.h"
#include "TavloDetection/ASCIIBytes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tavlo::ColorNotation {

namespace {

// "#" and each channel as two upper-case hexadecimal digits.
std::string hexString(const std::vector<int>& channels)
{
    std::string text = "#";
    for (int channel : channels) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", std::clamp(channel, 0, 255));
        text += pair;
    }
    return text;
}

} // namespace

std::optional<std::string> parse(std::string_view, bool)
{
    return std::nullopt;
}

std::optional<std::string> hexColor(std::string_view digits, bool requireLetterAndDigit)
{
    const std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return std::nullopt;
    if (!std::ranges::all_of(digits, [](char byte) { return hexDigitValue(byte) >= 0; }))
        return std::nullopt;
    if (requireLetterAndDigit
        && (std::ranges::none_of(digits, ASCIIBytes::isDigit) || std::ranges::all_of(digits, ASCIIBytes::isDigit)))
        return std::nullopt;

    std::string full;
    for (char digit : digits)
        full.append(count <= 4 ? 2 : 1, digit);
    std::vector<int> channels;
    for (std::size_t index = 0; index < full.size(); index += 2)
        channels.push_back(hexDigitValue(full[index]) * 16 + hexDigitValue(full[index + 1]));
    if (channels.size() == 4 && channels.back() == 255)
        channels.pop_back();
    return hexString(channels);
}

} // namespace tavlo::ColorNotation
