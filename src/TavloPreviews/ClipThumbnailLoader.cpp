/*
 * Supplies one shared loader whose coroutine ends without an image, built on the first call of
 * none().
 */
#include "TavloPreviews/ClipThumbnailLoader.h"

namespace tavlo {
namespace {

Task<std::optional<SharedBitmap>> noThumbnail(ClipSummary, ThumbnailSize)
{
    co_return std::nullopt;
}

} // namespace

const ClipThumbnailLoader& ClipThumbnailLoader::none()
{
    static const ClipThumbnailLoader loader(noThumbnail);
    return loader;
}

} // namespace tavlo
