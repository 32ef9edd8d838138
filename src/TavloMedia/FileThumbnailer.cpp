#include "TavloMedia/FileThumbnailer.h"

#include "Platform/Desktop/FileMimeType.h"
#include "Platform/Files/FolderDescriptor.h"
#include "Platform/Imaging/ImageSource.h"
#include "Platform/Imaging/PDFDocument.h"
#include "Platform/Process/ChildProcess.h"
#include "Platform/Text/FileURL.h"
#include "TavloDomain/MediaError.h"
#include "TavloMedia/ImageInfo.h"
#include "TavloMedia/PDFPageCounter.h"
#include "TavloMedia/ThumbnailRendering.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tavlo {
namespace {

// A helper's picture larger than this is no thumbnail.
constexpr std::size_t maximumPictureBytes = 64 * 1024 * 1024;
constexpr std::string_view pictureName = "thumbnail.png";

[[noreturn]] void fail(MediaError::Case errorCase)
{
    throw MediaError(errorCase);
}

// A folder of our own (0700, random name) for one helper's output, removed with its contents.
class HelperFolder {
public:
    explicit HelperFolder(const std::filesystem::path& parent)
    {
        std::string pattern = (parent / "tavlo-thumbnail-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            fail(MediaError::Case::quickLookFailed);
        path_ = pattern;
    }
    ~HelperFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    HelperFolder(const HelperFolder&) = delete;
    HelperFolder& operator=(const HelperFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The variants of a decoded picture, its own size as the source size.
ThumbnailVariants variantsOf(const CGImageBox& picture)
{
    return makeThumbnailVariants(picture, PixelSize{static_cast<double>(picture.image->width), static_cast<double>(picture.image->height)});
}

ThumbnailVariants renderPDF(const std::filesystem::path& file)
{
    const std::optional<PDFDocument> document = PDFDocument::fromFile(file);
    const std::optional<PDFPage> page = document ? document->page(0) : std::nullopt;
    const std::optional<CGImageBox> picture = page ? PDFPageCounter::render(*page, FileThumbnailer::requestedSize) : std::nullopt;
    if (!picture)
        fail(MediaError::Case::quickLookFailed);
    return variantsOf(*picture);
}

} // namespace

FileThumbnailer::FileThumbnailer(Options options)
    : options_(std::move(options)),
      thumbnailers_(options_.thumbnailerFolders.empty() ? DesktopThumbnailerIndex::standardFolders() : options_.thumbnailerFolders)
{
    if (options_.temporaryFolder.empty()) {
        std::error_code error;
        options_.temporaryFolder = std::filesystem::temp_directory_path(error);
    }
}

ThumbnailVariants FileThumbnailer::render(const URL& url) const
{
    const std::optional<std::filesystem::path> file = FileURL::path(url);
    if (!file || access(file->c_str(), R_OK) != 0)
        fail(MediaError::Case::fileUnavailable);
    // Pictures are known by their content, whatever their name says.
    if (const std::optional<ImageSource> source = ImageInfo::imageSource(*file)) {
        const std::optional<CGImageBox> picture = ImageInfo::decodeThumbnail(*source, requestedSize);
        if (!picture)
            fail(MediaError::Case::quickLookFailed);
        return variantsOf(*picture);
    }
    const std::optional<std::string> mimeType = mimeTypeOfFile(*file);
    if (!mimeType)
        fail(MediaError::Case::quickLookFailed); // a folder, a device: nothing here draws those
    if (*mimeType == "application/pdf")
        return renderPDF(*file);
    return renderWithHelper(*file, *mimeType);
}

ThumbnailVariants FileThumbnailer::renderWithHelper(const std::filesystem::path& file, const std::string& mimeType) const
{
    const std::optional<DesktopThumbnailer> thumbnailer = thumbnailers_.thumbnailerFor(mimeType);
    if (!thumbnailer)
        fail(MediaError::Case::quickLookFailed);
    const HelperFolder folder(options_.temporaryFolder);
    const std::filesystem::path output = folder.path() / pictureName;
    const std::vector<std::string> arguments = thumbnailer->arguments(file, FileURL::fromPath(file, false).text(), output, requestedSize);
    try {
        const ChildProcess::Outcome outcome = ChildProcess::run(arguments, ChildProcess::Options{options_.timeLimit, folder.path()});
        if (!outcome.succeeded())
            fail(MediaError::Case::quickLookFailed);
    } catch (const ChildProcessError&) {
        fail(MediaError::Case::quickLookFailed);
    }

    // The picture is read from inside our folder without following a link the helper may have
    // left there, and decoded from memory under the same budget as any other picture.
    const FolderDescriptor opened = FolderDescriptor::open(folder.path());
    const FileDescriptor picture = opened.openRegularFile(pictureName);
    const std::optional<std::vector<std::uint8_t>> bytes = picture.isOpen() ? readAll(picture.get(), maximumPictureBytes) : std::nullopt;
    const std::optional<ImageSource> source = bytes ? ImageInfo::imageSource(*bytes) : std::nullopt;
    const std::optional<CGImageBox> decoded = source ? ImageInfo::decodeThumbnail(*source, requestedSize) : std::nullopt;
    if (!decoded)
        fail(MediaError::Case::quickLookFailed);
    return variantsOf(*decoded);
}

} // namespace tavlo
