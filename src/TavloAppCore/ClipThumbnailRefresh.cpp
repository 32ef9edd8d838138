/*
 * Draws a clip's thumbnail in up to two attempts, from image bytes first and then from a file, and
 * records the resulting key in the store. Exceptions from the store and the provider are caught at
 * the step where they occur, so the caller sees a key or none. The summary is the caller's
 * snapshot: it names the clip, and its key decides whether a write is needed.
 */
#include "TavloAppCore/ClipThumbnailRefresh.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/IgnoringFailure.h"

#include <cstdint>
#include <vector>

namespace tavlo {
namespace {

// The key drawn from the representation's bytes; none when they cannot be read (the caller then
// tries a file). A provider failure is final: it throws.
Task<std::optional<std::string>> thumbnailFromBytes(RepresentationRef reference, std::shared_ptr<ClipStore> clips,
                                                    std::shared_ptr<ThumbnailProviding> thumbnails)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = co_await clips->representationData(reference);
    } catch (...) {
        ignoringFailure("content that cannot be read has no thumbnail", std::current_exception());
        co_return std::nullopt;
    }
    co_return co_await thumbnails->makeThumbnail(reference.clip, std::move(bytes), reference.type);
}

} // namespace

bool isMediaKind(ContentKind kind)
{
    return kind == ContentKind::image || kind == ContentKind::pdf || kind == ContentKind::file;
}

Task<std::optional<std::string>> refreshClipThumbnail(ClipSummary summary, std::shared_ptr<ClipStore> clips,
                                                      std::shared_ptr<ThumbnailProviding> thumbnails)
{
    std::optional<ThumbnailSource> source;
    try {
        source = co_await clips->thumbnailSource(summary.id);
    } catch (...) {
        ignoringFailure("a clip that cannot be read has no thumbnail", std::current_exception());
        co_return std::nullopt;
    }
    if (!source)
        co_return std::nullopt;

    std::optional<std::string> key;
    try {
        if (source->image)
            key = co_await thumbnailFromBytes(*source->image, clips, thumbnails);
        // Empty when the clip has no image or its bytes could not be read. An exception from
        // makeThumbnail has already gone to the catch below, so the file is not tried after it.
        if (!key) {
            if (!source->reachableFile)
                co_return std::nullopt;
            key = co_await thumbnails->makeFileThumbnail(summary.id, *source->reachableFile);
        }
    } catch (...) {
        ignoringFailure("the clip keeps the thumbnail it had; the next refresh tries again", std::current_exception());
        co_return std::nullopt;
    }

    // Asked after the drawing, which may take long, and before the store is written: a cancelled
    // refresh leaves the clip's key as it was.
    const bool cancelled = co_await isCancelled();
    if (cancelled)
        co_return std::nullopt;
    if (summary.thumbnailKey != key) {
        try {
            // A failure here does not lose the result, as the key is still returned below and the
            // caller can show the image.
            co_await clips->setThumbnailKey(key, summary.id);
        } catch (...) {
            ignoringFailure("the thumbnail exists either way; the next refresh stores its key again", std::current_exception());
        }
    }
    co_return key;
}

} // namespace tavlo
