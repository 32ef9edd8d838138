/*
 * Collects what can be shown of one file, with the plain facts filled in first and the picture
 * last, so each early return still gives a usable result. The path is opened once and checked
 * through that descriptor, which also serves the signature test and the reading of a PDF. A file
 * that begins with the PDF signature has its first page rendered; any other regular file goes to
 * the image decoder by its path. A failure at any step leaves the picture empty.
 */
#include "TavloPanelUI/Preview/QuickLookFile.h"

#include "Platform/Imaging/ImageSource.h"
#include "Platform/Imaging/PDFDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tavlo {
namespace {

constexpr std::string_view pdfSignature = "%PDF-";

// Owns a descriptor; closes it when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) { }
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    // Not copyable: two owners of one descriptor would close it twice, and the second close could
    // hit a descriptor opened since.
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// All of a regular file's bytes, read through the descriptor that was checked; none on a short read.
std::optional<std::vector<std::uint8_t>> contents(int descriptor, std::int64_t size)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        // Zero means the file ended before the size taken earlier, below zero an error. Either
        // gives none, so a partly filled buffer never reaches the PDF parser.
        if (got <= 0)
            return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

std::optional<ui::Image> firstPage(const std::vector<std::uint8_t>& bytes, int pixelSize)
{
    const std::optional<PDFDocument> document = PDFDocument::fromBytes(bytes);
    if (!document)
        return std::nullopt;
    const std::optional<PDFPage> page = document->page(0);
    if (!page)
        return std::nullopt;
    const PDFPage::Box box = page->cropBox();
    // A quarter turn swaps the sides: a 612 by 792 page turned by 90 is shown 792 wide and 612
    // high.
    const bool turned = page->rotation() == 90 || page->rotation() == 270;
    const double width = turned ? box.height : box.width;
    const double height = turned ? box.width : box.height;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // The longer side gets pixelSize: 612 by 792 at 1000 gives a scale of about 1.263, so 773 by
    // 1000. The floor of 1 below keeps a very thin page from rounding to no pixels.
    const double scale = pixelSize / std::max(width, height);
    std::optional<RGBABitmap> drawn =
        page->render(std::max(1, static_cast<int>(std::lround(width * scale))), std::max(1, static_cast<int>(std::lround(height * scale))));
    if (!drawn)
        return std::nullopt;
    return ui::Image::fromBitmap(std::make_shared<const RGBABitmap>(std::move(*drawn)));
}

std::optional<ui::Image> decodedPicture(const std::filesystem::path& file, int pixelSize)
{
    const std::optional<ImageSource> source = ImageSource::fromFile(file);
    if (!source || !source->fitsPixelBudget())
        return std::nullopt;
    std::optional<RGBABitmap> decoded = source->thumbnail(pixelSize);
    if (!decoded)
        return std::nullopt;
    return ui::Image::fromBitmap(std::make_shared<const RGBABitmap>(std::move(*decoded)));
}

} // namespace

QuickLookFile QuickLookFile::read(const std::filesystem::path& file, int pixelSize)
{
    QuickLookFile shown;
    shown.name = file.filename().string();
    shown.extension = file.extension().string();
    if (!shown.extension.empty())
        shown.extension.erase(0, 1);
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // of a non-ASCII name can hold.
    std::ranges::transform(shown.extension, shown.extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    pixelSize = std::clamp(pixelSize, 1, maximumPixelSize);

    // Without O_NONBLOCK, opening a FIFO waits for a writer for good.
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status { };
    if (descriptor.get() < 0 || ::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return shown;
    shown.byteSize = status.st_size;

    // A file shorter than the signature gives a short read and counts as no PDF.
    char head[pdfSignature.size()] = {};
    const bool isPDF = ::pread(descriptor.get(), head, sizeof head, 0) == static_cast<ssize_t>(sizeof head)
        && std::string_view(head, sizeof head) == pdfSignature;
    if (!isPDF) {
        shown.picture = decodedPicture(file, pixelSize);
        return shown;
    }
    // A PDF of exactly the limit is still read; a larger one keeps its name and size but gets no
    // picture.
    if (status.st_size > pdfByteLimit)
        return shown;
    if (const std::optional<std::vector<std::uint8_t>> bytes = contents(descriptor.get(), status.st_size))
        shown.picture = firstPage(*bytes, pixelSize);
    return shown;
}

} // namespace tavlo
