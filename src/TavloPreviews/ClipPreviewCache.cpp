/*
 * Looks up analyses, thumbnails and icons in three locked stores, and makes analyses and icons
 * that are missing. The asynchronous methods share one path: check the store, await a job on the
 * background executor, then store the result and return. Each public one hands shared_from_this()
 * to a static coroutine, whose frame then owns a reference to the cache while it is suspended.
 * Work such as scanning pixels, weighing an analysis or copying text is done before a lock is
 * taken.
 */
#include "TavloPreviews/ClipPreviewCache.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/ClipAnalysisSize.h"
#include "TavloPreviews/DesktopIconMaker.h"

namespace tavlo {
namespace {

// Reads four bytes per pixel with alpha as the fourth, and stops at the first pixel that is not
// fully opaque. An opaque bitmap is therefore read to its end, and one without rows or columns
// gives false.
bool hasTranslucentPixels(const RGBABitmap& bitmap)
{
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
        // Each row starts at a multiple of bytesPerRow rather than of width * 4, so padding at the
        // end of a row is not taken for pixels: with 64 bytes per row, row 2 starts at byte 128.
        // The cast makes the multiplication happen in size_t.
        const std::uint8_t* pixel = bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.bytesPerRow;
        for (std::int32_t column = 0; column < bitmap.width; ++column, pixel += 4) {
            if (pixel[3] != 0xff)
                return true;
        }
    }
    return false;
}

// The clips whose cards show an analysis: code and JSON, and text whose primary facet makes it a
// table, a token or Markdown. Masked and one-time-code clips are never analysed.
bool isPreparedForCards(const ClipSummary& summary)
{
    if (summary.sensitivity != Sensitivity::none)
        return false;
    // Code and JSON qualify by kind alone. Text and other clips need a primary facet as well: text
    // with a jwt facet qualifies, text without a facet does not.
    if (summary.kind == ContentKind::code || summary.kind == ContentKind::json)
        return true;
    if (summary.kind != ContentKind::text && summary.kind != ContentKind::other)
        return false;
    if (!summary.primaryFacet)
        return false;
    const FacetKind facet = summary.primaryFacet->kind;
    return facet == FacetKind::csv || facet == FacetKind::jwt || facet == FacetKind::markdown;
}

// Work that the caller awaits without blocking its thread: it runs on `background`, and the caller
// resumes on its own executor when it is done. Not a child of the caller's work: it never checks for
// cancellation, so the caller's next step always follows.
Task<ClipPreviewCache::Analysis> analysedOn(Executor* background, ClipPreviewCache::Analyser analyser, ClipSummary summary)
{
    // The code after this line runs on the background executor. The analyser and the summary are
    // parameters by value, so they live in the coroutine frame and stay valid after the switch.
    co_await background->schedule();
    co_return std::make_shared<const ClipAnalysis>(analyser(summary));
}

// One job analyses the summaries one after another. The results keep the order of the input, which
// prepareFor relies on to pair them by index.
Task<std::vector<ClipPreviewCache::Analysis>> allAnalysedOn(Executor* background, ClipPreviewCache::Analyser analyser,
                                                            std::vector<ClipSummary> summaries)
{
    co_await background->schedule();
    std::vector<ClipPreviewCache::Analysis> analyses;
    analyses.reserve(summaries.size());
    for (const ClipSummary& summary : summaries)
        analyses.push_back(std::make_shared<const ClipAnalysis>(analyser(summary)));
    co_return analyses;
}

Task<std::optional<SharedBitmap>> iconMadeOn(Executor* background, ClipPreviewCache::IconMaker maker, ClipPreviewCache::IconKey key)
{
    co_await background->schedule();
    co_return maker(key);
}

} // namespace

std::string ClipPreviewCache::IconKey::cacheKey() const
{
    // The prefix keeps an application and a file type with the same identifier apart, and the
    // pixel count keeps the sizes of one icon apart.
    return (kind == Case::app ? "app:" : "type:") + identifier + "@" + std::to_string(pixels);
}

std::size_t ClipPreviewCache::ThumbnailKeyHash::operator()(const ThumbnailKey& key) const noexcept
{
    // Sizes of the same key get different hashes: size values 0 and 1 give h * 31 and h * 31 + 1.
    // Overflow wraps, as the arithmetic is unsigned, and keys that still collide are told apart by
    // their equality operator.
    return std::hash<std::string>{}(key.key) * 31 + static_cast<std::size_t>(key.size);
}

const std::shared_ptr<ClipPreviewCache>& ClipPreviewCache::shared()
{
    static const std::shared_ptr<ClipPreviewCache> cache = make(Options{});
    return cache;
}

std::shared_ptr<ClipPreviewCache> ClipPreviewCache::make(Options options)
{
    // The constructor is private, so std::make_shared could not call it. Ownership by a shared
    // pointer is required, because shared_from_this() throws without it.
    return std::shared_ptr<ClipPreviewCache>(new ClipPreviewCache(std::move(options)));
}

std::shared_ptr<ClipPreviewCache> ClipPreviewCache::make(std::int64_t analysisCapacity, std::int64_t thumbnailCapacity)
{
    return make(Options{.analysisCapacity = analysisCapacity, .thumbnailCapacity = thumbnailCapacity});
}

// An empty std::function throws when called, so a missing analyser or icon maker is replaced here
// and the jobs can call theirs without a check. Of the three stores only the analyses get a byte
// limit besides their count.
ClipPreviewCache::ClipPreviewCache(Options options)
    : background_(options.background), analyser_(options.analyser ? std::move(options.analyser) : Analyser(&ClipAnalysis::analyze)),
      iconMaker_(options.iconMaker ? std::move(options.iconMaker) : desktopIconMaker()),
      analyses_(BoundedCache<ClipID, std::shared_ptr<const AnalysisEntry>>(options.analysisCapacity, options.analysisBytes)),
      thumbnails_(BoundedCache<ThumbnailKey, CachedThumbnail, ThumbnailKeyHash>(options.thumbnailCapacity)),
      icons_(BoundedCache<std::string, SharedBitmap>(iconCapacity))
{
}

Executor* ClipPreviewCache::backgroundExecutor() const
{
    return background_ != nullptr ? background_ : &ThreadPool::shared();
}

ClipPreviewCache::Analysis ClipPreviewCache::cachedAnalysis(const ClipSummary& summary)
{
    // The return type is spelled out because the lambda returns both nullptr and a shared pointer,
    // from which no common type could be deduced.
    return analyses_.withLock([&](auto& store) -> Analysis {
        const std::optional<std::shared_ptr<const AnalysisEntry>> found = store.value(summary.id);
        // The raw pointer is valid only while `found` holds its reference, that is, within this
        // lambda.
        const AnalysisEntry* entry = found ? found->get() : nullptr;
        // The integer comparison first: most stale entries differ in size.
        if (!entry || entry->byteSize != summary.byteSize || entry->source != summary.previewText)
            return nullptr;
        return entry->analysis;
    });
}

void ClipPreviewCache::storeAnalysis(const ClipSummary& summary, Analysis analysis)
{
    // The kept text counts as well: an analysis estimated at 1,000,000 bytes with a text of 20,000
    // weighs 1,020,000. This must come before the next line, which moves the analysis away, and
    // the analysis must not be null.
    const std::int64_t weight = approximateHeapBytes(*analysis) + static_cast<std::int64_t>(summary.previewText.size());
    auto entry = std::make_shared<const AnalysisEntry>(AnalysisEntry{summary.previewText, summary.byteSize, std::move(analysis)});
    analyses_.withLock([&](auto& store) { store.insert(std::move(entry), summary.id, weight); });
}

Task<ClipPreviewCache::Analysis> ClipPreviewCache::computeAnalysis(ClipSummary summary)
{
    return computeFor(shared_from_this(), std::move(summary));
}

Task<ClipPreviewCache::Analysis> ClipPreviewCache::computeFor(std::shared_ptr<ClipPreviewCache> cache, ClipSummary summary)
{
    if (Analysis cached = cache->cachedAnalysis(summary))
        co_return cached;
    // The summary is copied into the job, not moved, because storeAnalysis needs its id, size and
    // text afterwards.
    Analysis analysis = co_await analysedOn(cache->backgroundExecutor(), cache->analyser_, summary);
    cache->storeAnalysis(summary, analysis);
    co_return analysis;
}

Task<void> ClipPreviewCache::prepareAnalyses(std::vector<ClipSummary> summaries)
{
    return prepareFor(shared_from_this(), std::move(summaries));
}

Task<void> ClipPreviewCache::prepareFor(std::shared_ptr<ClipPreviewCache> cache, std::vector<ClipSummary> summaries)
{
    std::vector<ClipSummary> pending;
    // Only summaries that still need work are moved to `pending`. A clip listed twice without a
    // valid analysis is analysed twice, and its later result is stored last.
    for (ClipSummary& summary : summaries)
        if (isPreparedForCards(summary) && !cache->cachedAnalysis(summary))
            pending.push_back(std::move(summary));
    if (pending.empty())
        co_return;
    const std::vector<Analysis> analyses = co_await allAnalysedOn(cache->backgroundExecutor(), cache->analyser_, pending);
    // Nothing is stored until the whole batch is done; a lookup made meanwhile still misses.
    for (std::size_t index = 0; index < pending.size(); ++index)
        cache->storeAnalysis(pending[index], analyses[index]);
}

std::optional<ClipPreviewCache::CachedThumbnail> ClipPreviewCache::thumbnail(const ThumbnailKey& key)
{
    return thumbnails_.withLock([&](auto& store) { return store.value(key); });
}

ClipPreviewCache::CachedThumbnail ClipPreviewCache::storeThumbnail(SharedBitmap image, const ThumbnailKey& key)
{
    // The scan must come before the image is moved into the entry. It also runs outside the lock,
    // so other readers do not wait for a pass over the pixels.
    const bool translucent = hasTranslucentPixels(*image.image);
    CachedThumbnail entry{std::move(image), translucent};
    thumbnails_.withLock([&](auto& store) { store.insert(entry, key); });
    return entry;
}

std::optional<SharedBitmap> ClipPreviewCache::cachedIcon(const IconKey& key)
{
    const std::string cacheKey = key.cacheKey();
    return icons_.withLock([&](auto& store) { return store.value(cacheKey); });
}

Task<std::optional<SharedBitmap>> ClipPreviewCache::icon(IconKey key)
{
    return iconFor(shared_from_this(), std::move(key));
}

Task<std::optional<SharedBitmap>> ClipPreviewCache::iconFor(std::shared_ptr<ClipPreviewCache> cache, IconKey key)
{
    if (std::optional<SharedBitmap> cached = cache->cachedIcon(key))
        co_return cached;
    // The key is copied into the job because the store's string key is built from it afterwards.
    std::optional<SharedBitmap> image = co_await iconMadeOn(cache->backgroundExecutor(), cache->iconMaker_, key);
    if (image) {
        const std::string cacheKey = key.cacheKey();
        cache->icons_.withLock([&](auto& store) { store.insert(*image, cacheKey); });
    }
    co_return image;
}

// Work already under way is not stopped: a job that finishes after the clearing still stores its
// result.
void ClipPreviewCache::removeAll()
{
    analyses_.withLock([](auto& store) { store.removeAll(); });
    thumbnails_.withLock([](auto& store) { store.removeAll(); });
    icons_.withLock([](auto& store) { store.removeAll(); });
}

} // namespace tavlo
