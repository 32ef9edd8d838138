/*
 * Opens the PDF anew from its bytes for a count or a first page, while measuring and drawing work
 * on a page already obtained. Drawing takes its proportions from the displayed size, so a page on
 * its side gets a bitmap on its side.
 */
#include "TavloMediaHelper/PDFPageCounter.h"

#include <algorithm>
#include <cmath>

namespace tavlo::PDFPageCounter {
namespace {

std::optional<int> countOf(const std::optional<PDFDocument>& document)
{
    if (!document || document->pageCount() < 1)
        return std::nullopt;
    return document->pageCount();
}

} // namespace

std::optional<int> pageCount(std::span<const std::uint8_t> data)
{
    return countOf(PDFDocument::fromBytes(data));
}

std::optional<PDFPage> firstPage(std::span<const std::uint8_t> data)
{
    const std::optional<PDFDocument> document = PDFDocument::fromBytes(data);
    if (!document)
        return std::nullopt;
    return document->page(0);
}

PixelSize displaySize(const PDFPage& page)
{
    const PDFPage::Box box = page.cropBox();
    if (page.rotation() == 90 || page.rotation() == 270)
        return PixelSize{box.height, box.width};
    return PixelSize{box.width, box.height};
}

std::optional<SharedBitmap> render(const PDFPage& page, int maxPixelSize)
{
    const PDFPage::Box box = page.cropBox();
    // Negated comparisons refuse a NaN side as well. A zero side has to stop here, since the
    // fitting below would raise it to 1 and give a page without area a picture.
    if (!(box.width > 0) || !(box.height > 0))
        return std::nullopt;
    const PixelSize display = displaySize(page);
    const auto [width, height] = fittedPixelSize(maxPixelSize, display.width, display.height);
    std::optional<RGBABitmap> bitmap = page.render(width, height);
    if (!bitmap)
        return std::nullopt;
    return SharedBitmap{std::make_shared<const RGBABitmap>(std::move(*bitmap))};
}

std::pair<int, int> fittedPixelSize(int maxPixelSize, double width, double height)
{
    width = std::max(width, 1.0);
    height = std::max(height, 1.0);
    // A page of 612 × 792 in a square of 1600 has a scale of about 2.02 and gives 1236 × 1600.
    const double scale = maxPixelSize / std::max(width, height);
    const auto side = [scale](double length) { return std::max(1, static_cast<int>(std::round(length * scale))); };
    return {side(width), side(height)};
}

} // namespace tavlo::PDFPageCounter
