/*
 * Flattens the picture to one grey byte a pixel, hands that buffer to a zbar scanner made for this
 * one call, and turns each symbol found into its payload and a bounding box. A picture without
 * pixels gives an empty list before zbar is involved. Nothing is kept between calls.
 */
#include "Platform/Recognition/CodeScanner.h"

#include <zbar.h>

#include <algorithm>
#include <climits>

namespace tavlo::CodeScanner {
namespace {

// Luminance of premultiplied colour laid over white, one byte a pixel, as zbar's "Y800" reads it.
std::vector<std::uint8_t> greyscale(const RGBABitmap& picture)
{
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    std::uint8_t* target = grey.data();
    for (std::int32_t row = 0; row < picture.height; ++row) {
        // Rows are found by bytesPerRow, as a row may take more than four bytes times the width.
        const std::uint8_t* source = picture.pixels.data() + static_cast<std::size_t>(row) * picture.bytesPerRow;
        for (std::int32_t column = 0; column < picture.width; ++column, source += 4) {
            // Over white, a premultiplied channel gains 255 minus alpha: black at alpha 128
            // becomes 127. The cap matters only where a channel exceeds its alpha.
            const int uncovered = 255 - source[3];
            const int red = std::min(255, source[0] + uncovered);
            const int green = std::min(255, source[1] + uncovered);
            const int blue = std::min(255, source[2] + uncovered);
            *target++ = static_cast<std::uint8_t>((red * 299 + green * 587 + blue * 114) / 1000);
        }
    }
    return grey;
}

} // namespace

std::vector<Code> scan(const RGBABitmap& picture)
{
    if (picture.width < 1 || picture.height < 1)
        return {};
    std::vector<std::uint8_t> grey = greyscale(picture);
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    // The image keeps a pointer to grey's bytes, so grey must outlive it.
    zbar::Image image(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), "Y800", grey.data(), grey.size());
    scanner.scan(image);
    std::vector<Code> codes;
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) {
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (int point = 0; point < symbol->get_location_size(); ++point) {
            left = std::min(left, symbol->get_location_x(static_cast<unsigned>(point)));
            right = std::max(right, symbol->get_location_x(static_cast<unsigned>(point)));
            top = std::min(top, symbol->get_location_y(static_cast<unsigned>(point)));
            bottom = std::max(bottom, symbol->get_location_y(static_cast<unsigned>(point)));
        }
        // Without points left is still INT_MAX and the subtraction below would overflow, so such a
        // code gets an empty box at 0, 0. Points from x 10 to 50 give width 40.
        if (left > right)
            left = right = top = bottom = 0;
        codes.push_back(Code{symbol->get_data(), left, top, right - left, bottom - top});
    }
    return codes;
}

} // namespace tavlo::CodeScanner
