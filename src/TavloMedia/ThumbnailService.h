// The thumbnails of image, PDF and file clips: made after capture, kept as HEIC files in the
// thumbnail folder, served to views from a bounded memory cache. Drawing, encoding and decoding
// them is the media helper's (MediaDecoding): this service names, stores, caches and purges.
//
// A serialised service: every operation hops onto its own serial executor, so the cache, the
// reads in flight and the counters need no lock. File reads, rendering, writing, deletion and
// listing run off it on the work executor, with copies of what they need, so the service stays
// free while they run; every decision after such a wait looks at the state again.
//
// - Keys name content: the SHA-256 of the bytes, or of a file's resolved path, size and
//   modification time. Keys handed in are checked first; an invalid one is never looked up,
//   read, cached or deleted.
// - A variant file is read at most once at a time: every request for it while the read runs
//   waits for that one read; the request that started it caches and counts the image.
// - Generation is not shared: two calls for the same content both render and both write the
//   same files, which the file store's renaming makes safe. Only the small row variant enters
//   the cache on generation; a failure is logged once ("Thumbnail generation failed: <case>").
// - The first time an image is about to be cached, the service starts listening to its memory
//   pressure source; any notice empties the cache (files and reads in flight stay).
// - A caller's cancellation stops neither a read nor a generation that has begun.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/MediaProtocol/MediaAnswer.h"
#include "TavloDomain/ThumbnailProviding.h"
#include "TavloMedia/FileThumbnailer.h"
#include "TavloMedia/MemoryPressureSource.h"
#include "TavloMedia/ThumbnailFileStore.h"
#include "TavloMedia/ThumbnailMemoryCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace tavlo {

class ThumbnailService final : public ThumbnailProviding, public std::enable_shared_from_this<ThumbnailService> {
    struct Private { };

public:
    // The budget the application builds the service with, and the one its trim hook lowers to.
    static constexpr std::int64_t standardMemoryBudget = 33'554'432;
    static constexpr std::int64_t trimmedMemoryBudget = 8'388'608;

    struct Options {
        // The application hands in a LowMemoryMonitor; null: the cache is never emptied by memory
        // pressure.
        std::shared_ptr<MemoryPressureSource> memoryPressure;
        FileThumbnailer::Options files;
        // Null: the process's media helpers.
        std::shared_ptr<MediaDecoding> decoding;
    };

    struct Statistics {
        std::int64_t diskReadCount = 0; // images read from disk and cached by the reader
        std::int64_t cachedBytes = 0;
        std::size_t cachedImages = 0;
        std::uint64_t cacheClock = 0;
        std::int64_t costLimit = 0;
    };

    // Nothing is created on disk here: the store makes its folder on its first write. A negative
    // budget counts as 0. The service runs on `serviceExecutor` one call at a time; its file work
    // runs on `workExecutor`.
    static std::shared_ptr<ThumbnailService> make(std::filesystem::path directory, std::int64_t memoryBudgetBytes, Options options,
                                                  Executor& serviceExecutor, Executor& workExecutor);
    // The same on the shared thread pool.
    static std::shared_ptr<ThumbnailService> make(std::filesystem::path directory, std::int64_t memoryBudgetBytes, Options options = {});

    ThumbnailService(Private, std::filesystem::path directory, std::int64_t memoryBudgetBytes, Options options, Executor& serviceExecutor,
                     Executor& workExecutor);
    ~ThumbnailService() override;

    Task<std::optional<SharedBitmap>> thumbnail(std::string key, ThumbnailSize size) override;
    Task<std::string> makeThumbnail(ClipID clip, std::vector<std::uint8_t> data, std::string type) override;
    Task<std::string> makeFileThumbnail(ClipID clip, URL file) override;
    Task<void> removeThumbnails(std::vector<std::string> keys) override;
    Task<std::int64_t> pruneThumbnails(std::set<std::string> keeping) override;

    // Trims the cache to at most that many bytes (a negative number counts as 0), least recently
    // used first; later insertions may fill it up to its budget again.
    Task<void> trimMemoryCache(std::int64_t bytes);
    Task<void> clearMemoryCache();
    Task<Statistics> statistics();

private:
    struct Load {
        std::optional<JoinableTask> task;
        std::optional<SharedBitmap> image;
    };
    struct Generated {
        std::string key;
        std::optional<SharedBitmap> row; // none when the files were all there already
    };

    static Task<void> readVariant(ThumbnailFileStore store, std::string key, ThumbnailSize size, std::shared_ptr<Load> load);
    static Task<Generated> generate(Executor* work, Task<Generated> body);
    static Task<Generated> generateFromData(ThumbnailFileStore store, std::shared_ptr<MediaDecoding> decoding,
                                            std::vector<std::uint8_t> data, std::string type);
    static Task<Generated> generateFromFile(ThumbnailFileStore store, std::shared_ptr<const FileThumbnailer> files, URL file);
    static Task<void> deleteFiles(Executor* work, ThumbnailFileStore store, std::vector<std::string> keys);
    static Task<std::set<std::string>> listKeys(Executor* work, ThumbnailFileStore store);
    static Task<void> clearAfterPressure(std::shared_ptr<ThumbnailService> service);

    // Back on the service after a generation: caches its row image.
    Task<std::string> finishGeneration(Generated generated);
    void cacheImage(const SharedBitmap& image, const ThumbnailMemoryCache::Key& key);
    void installMemoryPressureSourceIfNeeded();

    std::shared_ptr<MediaDecoding> decoding_;
    const ThumbnailFileStore store_;
    ThumbnailMemoryCache cache_;
    std::unordered_map<ThumbnailMemoryCache::Key, std::shared_ptr<Load>, ThumbnailMemoryCache::KeyHash> loads_;
    std::shared_ptr<MemoryPressureSource> memoryPressure_;
    std::optional<Subscription> memoryPressureSubscription_;
    std::int64_t diskReadCount_ = 0;
    std::shared_ptr<const FileThumbnailer> files_;
    Executor& work_;
    SerialExecutor serial_;
};

} // namespace tavlo
