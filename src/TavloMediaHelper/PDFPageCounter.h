// Facts of PDF data: its number of pages, its first page and that page drawn into an image.
//
// Pure functions of their arguments, on any thread; a fact that cannot be had is nothing. An
// encrypted PDF counts only when the empty password opens it; a PDF without pages has no count.
#pragma once

#include "Platform/Imaging/PDFDocument.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloMediaHelper/PixelSize.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace tavlo::PDFPageCounter {

std::optional<int> pageCount(std::span<const std::uint8_t> data);

// Page 1 of the PDF in the bytes.
std::optional<PDFPage> firstPage(std::span<const std::uint8_t> data);

// The page's crop box in points, width and height exchanged when it is turned by 90 or 270.
PixelSize displaySize(const PDFPage& page);

// The page on white, turned by its rotation, fitted into a square of `maxPixelSize`; none for an
// empty crop box or when drawing fails.
std::optional<SharedBitmap> render(const PDFPage& page, int maxPixelSize);

// The pixel size (width, height) of a width × height rectangle fitted into a square of
// `maxPixelSize`: each side scaled by maxPixelSize / max(width, height), rounded half away from
// zero, at least 1. Sides below 1 count as 1.
std::pair<int, int> fittedPixelSize(int maxPixelSize, double width, double height);

} // namespace tavlo::PDFPageCounter
