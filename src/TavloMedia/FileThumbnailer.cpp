#include "TavloMedia/FileThumbnailer.h"

#include "Platform/Desktop/FileMimeType.h"
#include "Platform/Files/FolderDescriptor.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/MediaProtocol/SealedMemoryFile.h"
#include "Platform/Process/ChildProcess.h"
#include "Platform/Text/FileURL.h"
#include "TavloDomain/MediaError.h"
#include "TavloMedia/DecodingFailure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tavlo {
namespace {

// A thumbnailer's picture larger than this is no thumbnail.
constexpr std::size_t maximumPictureBytes = 64 * 1024 * 1024;
constexpr std::string_view pictureName = "thumbnail.png";

[[noreturn]] void fail(MediaError::Case errorCase)
{
    throw MediaError(errorCase);
}

// A folder of our own (0700, random name) for one thumbnailer's output, removed with its contents.
class ThumbnailerFolder {
public:
    explicit ThumbnailerFolder(const std::filesystem::path& parent)
    {
        std::string pattern = (parent / "tavlo-thumbnail-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            fail(MediaError::Case::filePreviewFailed);
        path_ = pattern;
    }
    ~ThumbnailerFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ThumbnailerFolder(const ThumbnailerFolder&) = delete;
    ThumbnailerFolder& operator=(const ThumbnailerFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The file when it is a regular one, opened for reading without waiting on a FIFO or a device.
FileDescriptor regularFile(const std::filesystem::path& path)
{
    FileDescriptor file = FileDescriptor::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat status { };
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return file;
}

// The files the media helper draws of the file; none when it is no picture (nor the PDF its type
// says).
Task<std::optional<ThumbnailFiles>> drawn(std::shared_ptr<MediaDecoding> decoding, FileDescriptor file, bool pdfIfNotPicture)
{
    try {
        ThumbnailFiles files = co_await decoding->renderFileThumbnails(std::move(file), pdfIfNotPicture);
        co_return files;
    } catch (const MediaDecodingError& error) {
        if (error.failure() == MediaFailure::notAPicture)
            co_return std::nullopt;
        throw mediaErrorOf(error, MediaError::Case::filePreviewFailed);
    }
}

} // namespace

FileThumbnailer::FileThumbnailer(Options options, std::shared_ptr<MediaDecoding> decoding)
    : options_(std::move(options)),
      thumbnailers_(options_.thumbnailerFolders.empty() ? DesktopThumbnailerIndex::standardFolders() : options_.thumbnailerFolders),
      decoding_(std::move(decoding))
{
    if (options_.temporaryFolder.empty()) {
        std::error_code error;
        options_.temporaryFolder = std::filesystem::temp_directory_path(error);
    }
}

Task<ThumbnailFiles> FileThumbnailer::render(URL url) const
{
    const std::optional<std::filesystem::path> file = FileURL::path(url);
    if (!file || access(file->c_str(), R_OK) != 0)
        fail(MediaError::Case::fileUnavailable);
    const std::optional<std::string> mimeType = mimeTypeOfFile(*file);
    // Pictures are known by their content, whatever their name says; PDFs by their type.
    if (FileDescriptor regular = regularFile(*file); regular.isOpen()) {
        std::optional<ThumbnailFiles> files = co_await drawn(decoding_, std::move(regular), mimeType == "application/pdf");
        if (files)
            co_return std::move(*files);
    }
    if (!mimeType)
        fail(MediaError::Case::filePreviewFailed); // a folder, a device: nothing here draws those
    ThumbnailFiles files = co_await renderWithThumbnailer(*file, *mimeType);
    co_return files;
}

Task<ThumbnailFiles> FileThumbnailer::renderWithThumbnailer(std::filesystem::path file, std::string mimeType) const
{
    const std::optional<DesktopThumbnailer> thumbnailer = thumbnailers_.thumbnailerFor(mimeType);
    if (!thumbnailer)
        fail(MediaError::Case::filePreviewFailed);
    const ThumbnailerFolder folder(options_.temporaryFolder);
    const std::filesystem::path output = folder.path() / pictureName;
    const std::vector<std::string> arguments = thumbnailer->arguments(file, FileURL::fromPath(file, false).text(), output, requestedSize);
    try {
        const ChildProcess::Outcome outcome = ChildProcess::run(arguments, ChildProcess::Options{options_.timeLimit, folder.path()});
        if (!outcome.succeeded())
            fail(MediaError::Case::filePreviewFailed);
    } catch (const ChildProcessError&) {
        fail(MediaError::Case::filePreviewFailed);
    }

    // The picture is read from inside our folder without following a link the thumbnailer may
    // have left there, and handed to the media helper like any other picture.
    const FolderDescriptor opened = FolderDescriptor::open(folder.path());
    const FileDescriptor picture = opened.openRegularFile(pictureName);
    const std::optional<std::vector<std::uint8_t>> bytes = picture.isOpen() ? readAll(picture.get(), maximumPictureBytes) : std::nullopt;
    if (!bytes)
        fail(MediaError::Case::filePreviewFailed);
    FileDescriptor sealed = sealedMemoryFile(*bytes);
    if (!sealed.isOpen())
        fail(MediaError::Case::filePreviewFailed);
    std::optional<ThumbnailFiles> files = co_await drawn(decoding_, std::move(sealed), false);
    if (!files)
        fail(MediaError::Case::filePreviewFailed);
    co_return std::move(*files);
}

} // namespace tavlo
