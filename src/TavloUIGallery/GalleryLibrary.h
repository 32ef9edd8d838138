// The clips of a real library for the gallery's pages that show clips: the library an isolated
// tavlo-app keeps in its data folder ("tavlo-app --data-dir D"), read after that application has
// quit. Its first page of clips, newest first, is read once through the search repository from a
// private copy of the library file, and thumbnails are read from its thumbnail folder by the
// thumbnail service; nothing in the folder is written, and no thumbnail is made.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipThumbnailLoader.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace tavlo::gallery {

// The data folder holds no library (no "Support/Tavlo.sqlite", or a file that is none).
class NoLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GalleryLibrary {
public:
    // Reads the first page of the library in `dataFolder`. Throws NoLibraryError when the folder
    // holds no library, and the storage layer's errors when the library cannot be read.
    explicit GalleryLibrary(const std::filesystem::path& dataFolder);

    // At most one search page of the history, newest first.
    const std::vector<ClipSummary>& clips() const { return clips_; }
    // The loader to put into the environment of views that show these clips' thumbnails: it reads
    // a stored variant and answers none for a clip without one.
    const ClipThumbnailLoader& thumbnailLoader() const { return thumbnailLoader_; }

private:
    std::vector<ClipSummary> clips_;
    ClipThumbnailLoader thumbnailLoader_;
};

} // namespace tavlo::gallery
