// The thumbnail files of a copied file, the desktop's stand-in for a system-wide preview
// generator.
//
// Pictures (PNG, JPEG, GIF, TIFF, WebP, HEIF, known by their content) and PDFs are drawn by the
// media helper, which is handed the file opened for reading, as data is. Every other kind, and
// pictures the decoders there do not read, go to the freedesktop thumbnailer installed for the
// file's MIME type (GIO and shared-mime-info tell the type): that program runs from an argument
// vector with a time limit, writes a picture into a private temporary folder of its own, and that
// picture goes to the media helper like any other. The thumbnailer's request is 1600 pixels, as
// 800 points at twice the scale. Rendering blocks for as long as a thumbnailer runs: call it off
// any serialised service.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Desktop/DesktopThumbnailerIndex.h"
#include "Platform/MediaProtocol/MediaAnswer.h"
#include "Platform/Text/URL.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace tavlo {

class MediaDecoding;

class FileThumbnailer {
public:
    // Pixels of the picture a thumbnailer is asked for.
    static constexpr int requestedSize = 1600;

    struct Options {
        // A thumbnailer still running after this is killed.
        std::chrono::milliseconds timeLimit = std::chrono::seconds(20);
        // Where the private folders of the thumbnailers' pictures are made; the system's
        // temporary folder when empty.
        std::filesystem::path temporaryFolder;
        // The folders of ".thumbnailer" entries; the XDG data folders' "thumbnailers" when empty.
        std::vector<std::filesystem::path> thumbnailerFolders;
    };

    // Reads the installed thumbnailers once.
    FileThumbnailer(Options options, std::shared_ptr<MediaDecoding> decoding);

    // The three thumbnail files of the file. Throws MediaError: fileUnavailable for a URL that is
    // not a file URL or a file that cannot be read; filePreviewFailed when nothing can draw it (no
    // thumbnailer, one that fails, hangs past the limit or writes no picture, or a helper that
    // broke down over it); undecodableImage when a variant cannot be drawn from the picture;
    // writeFailed when the helper could not encode the files.
    Task<ThumbnailFiles> render(URL url) const;

private:
    Task<ThumbnailFiles> renderWithThumbnailer(std::filesystem::path file, std::string mimeType) const;

    Options options_;
    DesktopThumbnailerIndex thumbnailers_;
    std::shared_ptr<MediaDecoding> decoding_;
};

} // namespace tavlo
