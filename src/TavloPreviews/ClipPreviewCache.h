// What is costly to produce for showing clips, kept for the next reader: analyses of clips' texts
// by clip, decoded thumbnails by key and size, and icons of applications and file types.
//
// Three stores, each a bounded cache (BoundedCache.h: batch eviction to the most recent half, a hit
// counts as a use) behind its own lock, held for one lookup, insert or clear and never while
// anything is made; no operation holds two locks. Analyses are also bounded in bytes: with the
// count alone, 512 analyses of deep JSON (about 1.15 MB each) would hold some 590 MB, so the
// analyses' estimated heap bytes (ClipAnalysisSize.h) may not pass `analysisByteBudget` either.
//
// An analysis is valid for a summary while the summary's byte size and preview text are those it
// was made from (byte sizes compared first); a stale entry is never returned and stays until it is
// replaced or evicted. Analyses and icons are made on the background executor (the shared thread
// pool) and stored once the caller has resumed on its own executor; concurrent misses are not
// merged, and the last store wins. Thumbnails are made by the views' loader and only kept here.
// A thumbnail's alpha is scanned once, when it is stored, and kept with it: whether a view lays
// it on a checkerboard is then a lookup, not a pass over its pixels per view build.
// Icons come from the maker given at creation; without one, from the desktop's icon theme
// (DesktopIconMaker.h).
//
// Shared by reference (`shared()` lives until the process ends; the panel makes its own), safe to
// use from any thread.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ThumbnailSize.h"
#include "TavloPreviews/BoundedCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class Executor;
struct ClipAnalysis;
struct ClipSummary;

class ClipPreviewCache : public std::enable_shared_from_this<ClipPreviewCache> {
public:
    static constexpr std::int64_t defaultAnalysisCapacity = 512;
    static constexpr std::int64_t defaultThumbnailCapacity = 96;
    static constexpr std::int64_t iconCapacity = 128;
    static constexpr std::int64_t analysisByteBudget = 64 * 1024 * 1024;

    struct ThumbnailKey {
        std::string key; // the clip's thumbnail key
        ThumbnailSize size;

        bool operator==(const ThumbnailKey&) const = default;
    };

    // An application's icon by its identifier, or a file type's by its extension, `pixels` square.
    struct IconKey {
        enum class Case { app, fileType };

        Case kind;
        std::string identifier;
        std::int64_t pixels;

        static IconKey app(std::string bundleID, std::int64_t pixels) { return IconKey{Case::app, std::move(bundleID), pixels}; }
        static IconKey fileType(std::string extension, std::int64_t pixels)
        {
            return IconKey{Case::fileType, std::move(extension), pixels};
        }

        // "app:" or "type:", the identifier, "@" and the pixels ("type:pdf@32").
        std::string cacheKey() const;

        bool operator==(const IconKey&) const = default;
    };

    struct CachedThumbnail {
        SharedBitmap image;
        bool hasTranslucentPixels;
    };

    using Analysis = std::shared_ptr<const ClipAnalysis>;
    using Analyser = std::function<ClipAnalysis(const ClipSummary&)>;
    using IconMaker = std::function<std::optional<SharedBitmap>(const IconKey&)>;

    struct Options {
        std::int64_t analysisCapacity = defaultAnalysisCapacity;
        std::int64_t thumbnailCapacity = defaultThumbnailCapacity;
        std::int64_t analysisBytes = analysisByteBudget;
        // Where analyses and icons are made; the shared thread pool when none is given.
        Executor* background = nullptr;
        // ClipAnalysis::analyze when none is given.
        Analyser analyser;
        // The desktop's icons (DesktopIconMaker.h) when none is given.
        IconMaker iconMaker;
    };

    // The process-wide cache, made on first use (thread-safely) with the default options.
    static const std::shared_ptr<ClipPreviewCache>& shared();
    static std::shared_ptr<ClipPreviewCache> make(Options options);
    static std::shared_ptr<ClipPreviewCache> make(std::int64_t analysisCapacity, std::int64_t thumbnailCapacity);

    ClipPreviewCache(const ClipPreviewCache&) = delete;
    ClipPreviewCache& operator=(const ClipPreviewCache&) = delete;

    // The stored analysis when it is valid for the summary; none otherwise. A found entry counts as
    // used whether or not it is valid.
    Analysis cachedAnalysis(const ClipSummary& summary);
    // The stored analysis, else one made in the background and stored. Looks at neither the clip's
    // kind nor its sensitivity: the caller decides what is analysed.
    Task<Analysis> computeAnalysis(ClipSummary summary);
    // Analyses, in one background job, those of the summaries that a card shows analysed (code and
    // JSON, and text whose primary facet is CSV, a token or Markdown; never a masked or one-time
    // code clip) and that have no valid analysis yet.
    Task<void> prepareAnalyses(std::vector<ClipSummary> summaries);

    std::optional<CachedThumbnail> thumbnail(const ThumbnailKey& key);
    // Scans the image's alpha and stores both; returns the entry stored.
    CachedThumbnail storeThumbnail(SharedBitmap image, const ThumbnailKey& key);

    // The stored icon, else one made in the background and stored when the maker made one; a
    // failure is not remembered.
    Task<std::optional<SharedBitmap>> icon(IconKey key);
    // The stored icon, made by nothing.
    std::optional<SharedBitmap> cachedIcon(const IconKey& key);

    // Empties the analyses, thumbnails and icons, one store after the other.
    void removeAll();

    // Where the cache makes what it makes; other reads that belong with previews (a file's Quick
    // Look) run there too.
    Executor* backgroundExecutor() const;

private:
    struct AnalysisEntry {
        std::string source; // the preview text the analysis was made from
        std::int64_t byteSize;
        Analysis analysis;
    };
    struct ThumbnailKeyHash {
        std::size_t operator()(const ThumbnailKey& key) const noexcept;
    };

    explicit ClipPreviewCache(Options options);

    void storeAnalysis(const ClipSummary& summary, Analysis analysis);
    static Task<Analysis> computeFor(std::shared_ptr<ClipPreviewCache> cache, ClipSummary summary);
    static Task<void> prepareFor(std::shared_ptr<ClipPreviewCache> cache, std::vector<ClipSummary> summaries);
    static Task<std::optional<SharedBitmap>> iconFor(std::shared_ptr<ClipPreviewCache> cache, IconKey key);

    // Where analyses and icons are made; none for the shared thread pool, which is then started only
    // when the first one is made.
    Executor* background_;
    Analyser analyser_;
    IconMaker iconMaker_;
    // Entries are shared, so a lookup copies no text under the lock.
    Locked<BoundedCache<ClipID, std::shared_ptr<const AnalysisEntry>>> analyses_;
    Locked<BoundedCache<ThumbnailKey, CachedThumbnail, ThumbnailKeyHash>> thumbnails_;
    Locked<BoundedCache<std::string, SharedBitmap>> icons_;
};

} // namespace tavlo
