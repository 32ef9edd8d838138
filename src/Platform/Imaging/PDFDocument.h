// A PDF document opened for its pages (poppler-cpp): how many there are, each page's crop box and
// rotation, and a page drawn into a bitmap.
//
// A document opens only when it is not encrypted or the empty password unlocks it; one that needs
// a real password counts as unreadable. The library's complaints about damaged files are dropped,
// as every failure is reported by what the calls return.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace poppler {
class document;
class page;
} // namespace poppler

namespace tavlo {

class PDFPage;

class PDFDocument {
public:
    // Copies the bytes; none when they are no readable PDF.
    static std::optional<PDFDocument> fromBytes(std::span<const std::uint8_t> bytes);

    int pageCount() const;
    // The page at the zero-based index; none past the end.
    std::optional<PDFPage> page(int index) const;

private:
    explicit PDFDocument(std::shared_ptr<poppler::document> document) : document_(std::move(document)) { }
    static std::optional<PDFDocument> opened(poppler::document* document);

    std::shared_ptr<poppler::document> document_;
};

class PDFPage {
public:
    struct Box {
        double x;
        double y;
        double width;
        double height;
    };

    // The crop box in points, in the page's own (unrotated) space.
    Box cropBox() const;
    // The page's rotation in degrees, normalised to 0, 90, 180 or 270 (a stored -90 is 270).
    int rotation() const;

    // The crop box drawn on white into exactly pixelWidth × pixelHeight pixels, turned by the
    // page's rotation (the size given is the turned one); none when drawing fails.
    std::optional<RGBABitmap> render(int pixelWidth, int pixelHeight) const;

private:
    friend class PDFDocument;
    PDFPage(std::shared_ptr<poppler::document> document, std::shared_ptr<poppler::page> page)
        : document_(std::move(document)), page_(std::move(page))
    {
    }

    std::shared_ptr<poppler::document> document_; // a page may not outlive its document
    std::shared_ptr<poppler::page> page_;
};

} // namespace tavlo
