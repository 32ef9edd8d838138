// Pictures and PDFs for tests, made at test time: no binary fixture is committed.
//
// Pictures are encoded by the image library's own savers (which the program never uses: it only
// decodes); text is drawn with DejaVu Sans; EXIF orientation is written by exiftool and PDFs are
// rotated and encrypted by qpdf, so the program under test meets what other tools write.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::testing {

using Bytes = std::vector<std::uint8_t>;

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha = 255;
};

// A bitmap of one colour (premultiplied as RGBABitmap wants it).
RGBABitmap solidBitmap(int width, int height, Colour colour);

// The bitmap encoded in the format of the file suffix (".png", ".jpg", ".gif", ".tif", ".webp",
// ".heic", and ".bmp" or ".ppm", which the program must refuse to read).
Bytes encoded(const RGBABitmap& bitmap, std::string_view suffix);

// A picture of one colour with a black square of a quarter of its width in its top-left corner,
// so a test can tell which way the picture was turned.
Bytes markedPicture(int width, int height, std::string_view suffix);

// Black text on white, drawn with DejaVu Sans at `pointSize` (at 72 dpi, so points are pixels),
// with a margin; lines are separated by "\n".
Bytes textPicture(std::string_view text, int pointSize, std::string_view suffix);
// Black text on a white canvas of exactly width × height pixels, the text in its middle.
Bytes textPictureOfSize(std::string_view text, int pointSize, int width, int height, std::string_view suffix);
// textPicture turned a quarter the other way, with EXIF orientation 6 written by
// exiftool, so that a viewer that honours the tag shows the text upright.
Bytes textPictureTaggedSideways(std::string_view text, int pointSize);
// A photo-like picture without text: smooth coloured noise. With 1 or 2 channels it is grey, with
// 2 or 4 it carries alpha, itself noise that is not smoothed (every alpha from clear to opaque).
Bytes noisePicture(int width, int height, std::string_view suffix, int channels = 3);

// The bytes with EXIF orientation `orientation` written into them by exiftool (a JPEG).
Bytes withOrientation(const Bytes& jpeg, int orientation);

// A PNG file that claims width × height in its header but holds almost no data.
Bytes pngHeaderClaiming(std::uint32_t width, std::uint32_t height);

// The first half of the bytes.
Bytes truncated(const Bytes& bytes);

// A PDF of `pages` pages of width × height points, each with /Rotate `rotation` (written as
// given, so -90 stays -90) and a black square of a quarter of the width in its top-left corner.
Bytes pdfDocument(int pages, double width, double height, int rotation = 0);
// A one-page PDF of width × height points with a line of text in Helvetica, which it does not
// embed: a viewer draws the text with a font of its own (the desktop's fonts).
Bytes pdfWithText(std::string_view text, double width, double height);
// The PDF with every page turned further by `degrees` by qpdf.
Bytes rotatedByQpdf(const Bytes& pdf, int degrees);
// The PDF encrypted by qpdf (AES-256) with that user password (which may be empty).
Bytes encryptedByQpdf(const Bytes& pdf, const std::string& userPassword);

// Reading and writing whole files.
Bytes readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const Bytes& bytes);

// Where the square mark lies in a decoded bitmap: which quadrant's centre is dark.
enum class Corner { topLeft, topRight, bottomLeft, bottomRight, none };
Corner darkCorner(const RGBABitmap& bitmap);

} // namespace tavlo::testing
