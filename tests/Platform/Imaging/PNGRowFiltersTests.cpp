// Undoing PNG's row filters gives the bytes the filters' definitions give: each filter at each
// pixel size, and Paeth, whose branch-free choice is worked out differently from its definition,
// for every combination of its three neighbours.
#include "Platform/Imaging/PNGRowFilters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using Row = std::vector<std::uint8_t>;

// The predictor as the PNG format defines it.
int paethByDefinition(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int fromLeft = std::abs(estimate - left);
    const int fromUp = std::abs(estimate - up);
    const int fromUpLeft = std::abs(estimate - upLeft);
    if (fromLeft <= fromUp && fromLeft <= fromUpLeft)
        return left;
    return fromUp <= fromUpLeft ? up : upLeft;
}

// What a filter adds back to the byte at `index` of a row, given the unfiltered bytes before it.
int prediction(std::uint8_t filter, std::size_t bytesPerPixel, const Row& unfiltered, const Row& above, std::size_t index)
{
    const int left = index >= bytesPerPixel ? unfiltered[index - bytesPerPixel] : 0;
    const int upLeft = index >= bytesPerPixel ? above[index - bytesPerPixel] : 0;
    switch (filter) {
    case 1:
        return left;
    case 2:
        return above[index];
    case 3:
        return (left + above[index]) / 2;
    case 4:
        return paethByDefinition(left, above[index], upLeft);
    default:
        return 0;
    }
}

// The filtered row an encoder would write for `unfiltered` below `above`.
Row filtered(std::uint8_t filter, std::size_t bytesPerPixel, const Row& unfiltered, const Row& above)
{
    Row row(unfiltered.size());
    for (std::size_t index = 0; index < row.size(); ++index)
        row[index] = static_cast<std::uint8_t>(unfiltered[index] - prediction(filter, bytesPerPixel, unfiltered, above, index));
    return row;
}

Row randomRow(std::size_t length, std::mt19937& random)
{
    Row row(length);
    for (std::uint8_t& byte : row)
        byte = static_cast<std::uint8_t>(random());
    return row;
}

TEST(PNGRowFilters, EachFilterUndoesWhatItsDefinitionDoes)
{
    std::mt19937 random(20261219);
    for (std::size_t bytesPerPixel = 1; bytesPerPixel <= 4; ++bytesPerPixel) {
        for (std::uint8_t filter = 0; filter <= 4; ++filter) {
            SCOPED_TRACE("filter " + std::to_string(filter) + ", " + std::to_string(bytesPerPixel) + " bytes a pixel");
            // An odd number of pixels, below a row of random bytes and below the zeros above a
            // picture's first row.
            const std::size_t length = 37 * bytesPerPixel;
            for (const Row& above : {randomRow(length, random), Row(length, 0)}) {
                const Row unfiltered = randomRow(length, random);
                Row row = filtered(filter, bytesPerPixel, unfiltered, above);
                ASSERT_TRUE(unfilterPNGRow(filter, bytesPerPixel, row.data(), above.data(), row.size()));
                EXPECT_EQ(row, unfiltered);
            }
        }
    }
}

// Each pair of pixels puts one combination of left, up and up-left in front of the Paeth choice
// at its second pixel, one combination per channel; a row holds every up and up-left for one left.
TEST(PNGRowFilters, PaethChoosesAsDefinedForEveryNeighbourhood)
{
    constexpr std::size_t bytesPerPixel = 4;
    constexpr std::size_t pairs = 256 * 256 / bytesPerPixel;
    for (int left = 0; left < 256; ++left) {
        Row above(pairs * 2 * bytesPerPixel);
        Row unfiltered(above.size());
        for (std::size_t pair = 0; pair < pairs; ++pair) {
            for (std::size_t channel = 0; channel < bytesPerPixel; ++channel) {
                const std::size_t combination = pair * bytesPerPixel + channel;
                const std::size_t first = pair * 2 * bytesPerPixel + channel;
                unfiltered[first] = static_cast<std::uint8_t>(left);
                above[first] = static_cast<std::uint8_t>(combination % 256);
                above[first + bytesPerPixel] = static_cast<std::uint8_t>(combination / 256);
                unfiltered[first + bytesPerPixel] = static_cast<std::uint8_t>(combination * 7 + left);
            }
        }
        Row row = filtered(4, bytesPerPixel, unfiltered, above);
        ASSERT_TRUE(unfilterPNGRow(4, bytesPerPixel, row.data(), above.data(), row.size()));
        ASSERT_EQ(row, unfiltered) << "left " << left;
    }
}

TEST(PNGRowFilters, AFilterTypeOutsideTheFormatIsRefused)
{
    Row row(12, 1);
    const Row above(12, 2);
    for (int filter : {5, 128, 255}) {
        SCOPED_TRACE(filter);
        EXPECT_FALSE(unfilterPNGRow(static_cast<std::uint8_t>(filter), 3, row.data(), above.data(), row.size()));
    }
}

} // namespace
} // namespace tavlo
