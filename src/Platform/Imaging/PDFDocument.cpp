/*
 * Loads a PDF from memory through poppler, hands out its pages by index and rasterises a page into
 * an RGBA bitmap. Loading goes through one check that turns away null and locked documents, so a
 * PDFDocument holds an unlocked one. Each page shares ownership of its document and so stays
 * usable after the PDFDocument is gone. Drawing derives its scale from the crop box and rotation,
 * then reorders the library's pixels into the bitmap's byte order.
 */
#include "Platform/Imaging/PDFDocument.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cstring>
#include <mutex>

namespace tavlo {
namespace {

void silenceLibrary()
{
    static std::once_flag once;
    // The handler is global to the library, so it is installed once, before the first load can
    // complain.
    std::call_once(once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

constexpr poppler::argb opaqueWhite = 0xFFFFFFFF;

} // namespace

std::optional<PDFDocument> PDFDocument::opened(poppler::document* document)
{
    // Ownership is taken before the checks, so a locked document is freed on the early return.
    std::shared_ptr<poppler::document> owned(document);
    if (!owned || owned->is_locked())
        return std::nullopt;
    return PDFDocument(std::move(owned));
}

std::optional<PDFDocument> PDFDocument::fromBytes(std::span<const std::uint8_t> bytes)
{
    silenceLibrary();
    if (bytes.empty())
        return std::nullopt;
    // The document takes the buffer over; both passwords empty is the empty-password unlock.
    poppler::byte_array data(bytes.begin(), bytes.end());
    return opened(poppler::document::load_from_data(&data));
}

int PDFDocument::pageCount() const
{
    return document_->pages();
}

std::optional<PDFPage> PDFDocument::page(int index) const
{
    if (index < 0 || index >= pageCount())
        return std::nullopt;
    std::shared_ptr<poppler::page> page(document_->create_page(index));
    if (!page)
        return std::nullopt;
    return PDFPage(document_, std::move(page));
}

PDFPage::Box PDFPage::cropBox() const
{
    const poppler::rectf box = page_->page_rect(poppler::crop_box);
    return Box{box.x(), box.y(), box.width(), box.height()};
}

int PDFPage::rotation() const
{
    switch (page_->orientation()) {
    case poppler::page::landscape:
        return 90;
    case poppler::page::upside_down:
        return 180;
    case poppler::page::seascape:
        return 270;
    case poppler::page::portrait:
        return 0;
    }
    return 0;
}

std::optional<RGBABitmap> PDFPage::render(int pixelWidth, int pixelHeight) const
{
    const Box box = cropBox();
    if (pixelWidth < 1 || pixelHeight < 1 || box.width <= 0 || box.height <= 0)
        return std::nullopt;
    // The crop box is unrotated while the requested size is the turned one, so a quarter turn
    // swaps the sides.
    const bool sideways = rotation() == 90 || rotation() == 270;
    const double displayWidth = sideways ? box.height : box.width;
    const double displayHeight = sideways ? box.width : box.height;

    // Points are 1/72 inch, so each axis gets its own resolution: a 612 × 792 box turned by 90
    // displays 792 wide, and 396 pixels across give 72 * 396 / 792 = 36 dpi.
    poppler::page_renderer renderer;
    renderer.set_paper_color(opaqueWhite);
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(poppler::image::format_argb32);
    // The library turns the page by its own rotation; no further turn is asked for.
    const poppler::image image = renderer.render_page(page_.get(), 72.0 * pixelWidth / displayWidth, 72.0 * pixelHeight / displayHeight, 0,
                                                      0, pixelWidth, pixelHeight, poppler::rotate_0);
    // The copy below indexes the image by the requested size, so any other size would read out of
    // bounds.
    if (!image.is_valid() || image.width() != pixelWidth || image.height() != pixelHeight)
        return std::nullopt;

    // 0xAARRGGBB words in the machine's byte order, premultiplied.
    RGBABitmap bitmap{pixelWidth, pixelHeight, static_cast<std::size_t>(pixelWidth) * 4, {}};
    bitmap.pixels.resize(bitmap.bytesPerRow * static_cast<std::size_t>(pixelHeight));
    for (int row = 0; row < pixelHeight; ++row) {
        // The image's rows are stepped by its own stride, which may include padding.
        const char* source = image.const_data() + static_cast<std::size_t>(row) * image.bytes_per_row();
        std::uint8_t* target = bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.bytesPerRow;
        for (int column = 0; column < pixelWidth; ++column, source += 4, target += 4) {
            std::uint32_t word = 0;
            std::memcpy(&word, source, sizeof word);
            // Shifts pick the channels by value, whatever the byte order: 0x80402010 becomes 40 20
            // 10 80.
            target[0] = static_cast<std::uint8_t>(word >> 16);
            target[1] = static_cast<std::uint8_t>(word >> 8);
            target[2] = static_cast<std::uint8_t>(word);
            target[3] = static_cast<std::uint8_t>(word >> 24);
        }
    }
    return bitmap;
}

} // namespace tavlo
