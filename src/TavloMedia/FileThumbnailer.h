// The thumbnail variants of a copied file, the desktop's stand-in for a system-wide preview
// generator.
//
// Pictures (PNG, JPEG, GIF, TIFF, WebP, HEIF, known by their content) and PDFs are drawn here, as
// data is. Every other kind, and pictures the decoders here do not read, go to the freedesktop
// thumbnailer installed for the file's MIME type (GIO and shared-mime-info tell the type): the
// helper runs from an
// argument vector with a time limit, writes a picture into a private temporary folder of its
// own, and that picture is decoded under the pixel budget like any other. The helper's request
// is 1600 pixels, as 800 points at twice the scale. Rendering blocks for as long as a helper runs:
// call it off any serialised service.
#pragma once

#include "Platform/Desktop/DesktopThumbnailerIndex.h"
#include "Platform/Text/URL.h"
#include "TavloMedia/ThumbnailVariants.h"

#include <chrono>
#include <filesystem>
#include <vector>

namespace tavlo {

class FileThumbnailer {
public:
    // Pixels of the picture a helper is asked for.
    static constexpr int requestedSize = 1600;

    struct Options {
        // A helper still running after this is killed.
        std::chrono::milliseconds timeLimit = std::chrono::seconds(20);
        // Where the private folders of the helpers' pictures are made; the system's temporary
        // folder when empty.
        std::filesystem::path temporaryFolder;
        // The folders of ".thumbnailer" entries; the XDG data folders' "thumbnailers" when empty.
        std::vector<std::filesystem::path> thumbnailerFolders;
    };

    // Reads the installed thumbnailers once.
    explicit FileThumbnailer(Options options);

    // The three variants of the file. Throws MediaError: fileUnavailable for a URL that is not a
    // file URL or a file that cannot be read; quickLookFailed when nothing can draw it (no
    // thumbnailer, a helper that fails, hangs past the limit or writes no picture); and
    // undecodableImage when a variant cannot be drawn from the picture.
    ThumbnailVariants render(const URL& url) const;

private:
    ThumbnailVariants renderWithHelper(const std::filesystem::path& file, const std::string& mimeType) const;

    Options options_;
    DesktopThumbnailerIndex thumbnailers_;
};

} // namespace tavlo
