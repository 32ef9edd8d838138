/*
 * Makes the sample summaries, and a preview cache whose analyses are finished before a page draws.
 * gallerySummary turns a number and a text into a fixed clip, and analysedCache takes such
 * summaries and blocks until they are analysed, with inlineWork as the cache's background
 * executor.
 */
#include "TavloUIGallery/GallerySamples.h"

#include "TavloPreviews/ClipPreviewCache.h"

#include "Platform/Concurrency/Spawn.h"

#include <cstdio>

namespace tavlo::gallery {

namespace {

constexpr std::int64_t sampleMinute = 60'000;

} // namespace

Executor& inlineWork()
{
    static InlineExecutor executor;
    return executor;
}

std::shared_ptr<ClipPreviewCache> analysedCache(std::vector<ClipSummary> summaries)
{
    std::shared_ptr<ClipPreviewCache> cache = ClipPreviewCache::make(ClipPreviewCache::Options{
        .background = &inlineWork(),
        .iconMaker = [](const ClipPreviewCache::IconKey&) { return std::optional<SharedBitmap>(); },
    });
    // Waits for the analyses, so the cache is returned already filled.
    syncWait(cache->prepareAnalyses(std::move(summaries)));
    return cache;
}

ClipSummary gallerySummary(int number, ContentKind kind, std::string text, std::optional<Facet> facet, Sensitivity sensitivity,
                           Timestamp now)
{
    char id[40];
    // Number 7 ends the id in 000000000007. The 36 characters and the closing zero fit the buffer;
    // a negative number would put a sign among the digits.
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", number);
    // Counted in bytes, and before the text is moved into the summary below.
    const auto size = static_cast<std::int64_t>(text.size());
    // Number 0 is 7 minutes old and number 2 is 21, so a higher number sorts as older.
    const Timestamp created(now.milliseconds - (number + 1) * 7 * sampleMinute);
    return ClipSummary{
        .id = ClipID(*UUID::parse(id)),
        .kind = kind,
        .title = std::nullopt,
        .previewText = std::move(text),
        .primaryFacet = std::move(facet),
        // Without an application, rows show no icon they would have to load.
        .sourceApp = std::nullopt,
        .createdAt = created,
        .lastUsedAt = created,
        .copyCount = 1,
        .isPinned = false,
        .sensitivity = sensitivity,
        .byteSize = size,
        .thumbnailKey = std::nullopt,
        .expiresAt = std::nullopt,
        .hasRecognizedText = false,
        .isLocked = false,
        .isEdited = false,
    };
}

} // namespace tavlo::gallery
