// The host's hook through which previews get a clip's thumbnail: `load` takes a summary and the
// thumbnail variant and answers with the image, or none when there is no image. The views call it
// only for a summary with a thumbnail key whose image the preview cache does not hold, store what
// comes back in the cache, and keep their placeholder for none; they never make thumbnails.
//
// Loaders compare by identity: a copy of a loader is the same loader, two loaders made from equal
// functions are not.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/ThumbnailSize.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class ClipThumbnailLoader {
public:
    using Load = std::function<Task<std::optional<SharedBitmap>>(ClipSummary, ThumbnailSize)>;

    explicit ClipThumbnailLoader(Load load) : load_(std::make_shared<const Load>(std::move(load))) { }

    // The loader that answers none at once: the default of every preview.
    static const ClipThumbnailLoader& none();

    Task<std::optional<SharedBitmap>> load(ClipSummary summary, ThumbnailSize size) const { return (*load_)(std::move(summary), size); }

    bool operator==(const ClipThumbnailLoader& other) const { return load_ == other.load_; }

private:
    std::shared_ptr<const Load> load_;
};

} // namespace tavlo
