/*
 * Fills a preview record in stages: name and extension from the path alone, size from the opened
 * file, picture from the decoder. A stage that cannot go on returns what was gathered so far.
 */
#include "TavloPanelUI/Preview/FilePreviewContent.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/MediaHelper/MediaDecoding.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace tavlo {

Task<FilePreviewContent> FilePreviewContent::read(std::filesystem::path file, int pixelSize, std::shared_ptr<MediaDecoding> decoding)
{
    FilePreviewContent shown;
    shown.name = file.filename().string();
    // "Report.PDF" gives ".PDF" here and ends as "pdf"; a name such as ".profile" has no extension
    // by the filesystem library's rules.
    shown.extension = file.extension().string();
    if (!shown.extension.empty())
        shown.extension.erase(0, 1);
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF.
    std::ranges::transform(shown.extension, shown.extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    pixelSize = std::clamp(pixelSize, 1, maximumPixelSize);

    // Without O_NONBLOCK, opening a FIFO waits for a writer for good.
    FileDescriptor descriptor = FileDescriptor::open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat status { };
    // The type is checked on the open descriptor that the decoder later receives, so replacing the
    // path in between cannot change which file is read.
    if (!descriptor.isOpen() || ::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        co_return shown;
    shown.byteSize = status.st_size;
    if (!decoding)
        co_return shown;
    if (std::optional<RGBABitmap> picture = co_await decoding->filePicture(std::move(descriptor), pixelSize))
        shown.picture = ui::Image::fromBitmap(std::make_shared<const RGBABitmap>(std::move(*picture)));
    co_return shown;
}

} // namespace tavlo
