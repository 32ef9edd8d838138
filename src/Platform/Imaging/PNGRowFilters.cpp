#include "Platform/Imaging/PNGRowFilters.h"

#include <bit>
#include <cassert>

namespace tavlo {
namespace {

// One pixel's channels widened to 16 bits, so that sums and differences of two bytes stay exact;
// the lanes past the pixel's channels stay zero.
using ChannelLanes = std::int16_t __attribute__((vector_size(16)));
using ChannelBytes = std::uint8_t __attribute__((vector_size(16)));
using PixelWords = std::uint32_t __attribute__((vector_size(16)));

// A pixel goes between memory and the lanes as one word in a general register: a vector read
// straight from bytes just stored one by one would wait for all of them.
template <std::size_t bytesPerPixel> ChannelLanes loadPixel(const std::uint8_t* bytes)
{
    std::uint32_t word = 0;
    for (std::size_t channel = 0; channel < bytesPerPixel; ++channel)
        word |= std::uint32_t{bytes[channel]} << (8 * channel);
    const auto pixel = std::bit_cast<ChannelBytes>(PixelWords{word, 0, 0, 0});
    return std::bit_cast<ChannelLanes>(
        __builtin_shufflevector(pixel, ChannelBytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

// Stores the low byte of each lane: the sum modulo 256 that the filters define.
template <std::size_t bytesPerPixel> void storePixel(std::uint8_t* bytes, ChannelLanes pixel)
{
    using LowBytes = std::uint8_t __attribute__((vector_size(8)));
    const auto word = std::bit_cast<std::uint64_t>(__builtin_convertvector(pixel, LowBytes));
    for (std::size_t channel = 0; channel < bytesPerPixel; ++channel)
        bytes[channel] = static_cast<std::uint8_t>(word >> (8 * channel));
}

// Each filter as the step from one pixel to the next: the unfiltered pixel from its filtered
// bytes and its neighbours, each sum taken modulo 256.
ChannelLanes subStep(ChannelLanes filtered, ChannelLanes left, ChannelLanes, ChannelLanes)
{
    return (filtered + left) & 0xFF;
}

ChannelLanes averageStep(ChannelLanes filtered, ChannelLanes left, ChannelLanes up, ChannelLanes)
{
    return (filtered + ((left + up) >> 1)) & 0xFF;
}

// Paeth predicts, per channel, whichever of left, up and up-left lies nearest to left + up -
// upLeft, a tie going to left, then to up. For fixed up and upLeft that choice is a matter of
// where left lies, so it is made here by comparing left with thresholds worked out without it,
// and the sums with up and up-left are formed before left is known; what waits for the pixel to
// the left is three comparisons and two selections.
// - Left is its own prediction unless it lies strictly between up and 3 * upLeft - 2 * up (unless
//   it is nearer both to upLeft and to 2 * upLeft - up than up is to upLeft).
// - Between them, the prediction is up on up's side of (3 * upLeft - up) / 2, a tie included, and
//   upLeft on the other: the larger of the two above the threshold, the smaller below it.
ChannelLanes paethStep(ChannelLanes filtered, ChannelLanes left, ChannelLanes up, ChannelLanes upLeft)
{
    const ChannelLanes across = 3 * upLeft - 2 * up;
    const ChannelLanes low = up < across ? up : across;
    const ChannelLanes high = up < across ? across : up;
    // Comparisons give -1 where they hold: up > upLeft moves the threshold down by a half.
    const ChannelLanes threshold = (3 * upLeft - up + (up > upLeft)) >> 1;
    const ChannelLanes withLarger = (filtered + (up > upLeft ? up : upLeft)) & 0xFF;
    const ChannelLanes withSmaller = (filtered + (up > upLeft ? upLeft : up)) & 0xFF;
    const ChannelLanes withLeft = (filtered + left) & 0xFF;
    const ChannelLanes withBetween = left > threshold ? withLarger : withSmaller;
    return left > low && left < high ? withBetween : withLeft;
}

// The filters that read the pixel to the left; left of the first pixel, and up-left of it, are
// zeros.
template <std::size_t bytesPerPixel, typename Step>
void unfilterAlongRow(std::uint8_t* row, const std::uint8_t* above, std::size_t length, Step step)
{
    ChannelLanes left{};
    ChannelLanes upLeft{};
    for (std::size_t index = 0; index < length; index += bytesPerPixel) {
        const ChannelLanes up = loadPixel<bytesPerPixel>(above + index);
        left = step(loadPixel<bytesPerPixel>(row + index), left, up, upLeft);
        storePixel<bytesPerPixel>(row + index, left);
        upLeft = up;
    }
}

template <std::size_t bytesPerPixel> bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length)
{
    assert(length % bytesPerPixel == 0);
    switch (filter) {
    case 0:
        return true;
    case 1:
        unfilterAlongRow<bytesPerPixel>(row, above, length, subStep);
        return true;
    case 2:
        for (std::size_t index = 0; index < length; ++index)
            row[index] = static_cast<std::uint8_t>(row[index] + above[index]);
        return true;
    case 3:
        unfilterAlongRow<bytesPerPixel>(row, above, length, averageStep);
        return true;
    case 4:
        unfilterAlongRow<bytesPerPixel>(row, above, length, paethStep);
        return true;
    default:
        return false;
    }
}

} // namespace

bool unfilterPNGRow(std::uint8_t filter, std::size_t bytesPerPixel, std::uint8_t* row, const std::uint8_t* above, std::size_t length)
{
    switch (bytesPerPixel) {
    case 1:
        return unfilterRow<1>(filter, row, above, length);
    case 2:
        return unfilterRow<2>(filter, row, above, length);
    case 3:
        return unfilterRow<3>(filter, row, above, length);
    default:
        assert(bytesPerPixel == 4);
        return unfilterRow<4>(filter, row, above, length);
    }
}

} // namespace tavlo
