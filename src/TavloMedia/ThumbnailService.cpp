// Reads, generation and purges of the thumbnail service.
#include "TavloMedia/ThumbnailService.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "TavloDomain/MediaError.h"
#include "TavloDomain/UniformType.h"
#include "TavloMedia/DecodingFailure.h"
#include "TavloMedia/MediaLog.h"
#include "TavloMedia/ThumbnailKey.h"

#include <algorithm>
#include <system_error>

namespace tavlo {
namespace {

// True only when all three files are there, so a set left incomplete by a failed write is made
// again. A file that cannot be examined counts as missing.
bool allVariantsExist(const ThumbnailFileStore& store, const std::string& key)
{
    std::error_code error;
    return std::all_of(thumbnailVariantOrder.begin(), thumbnailVariantOrder.end(),
                       [&](ThumbnailSize size) { return std::filesystem::exists(store.fileURL(key, size), error); });
}

// Stops at the first failed write by letting the error through. Variants already written stay, and
// allVariantsExist then reports the set as incomplete, so the next generation rewrites it.
void writeVariants(const ThumbnailFileStore& store, const std::string& key, const ThumbnailFiles& files)
{
    for (const ThumbnailSize size : thumbnailVariantOrder) {
        switch (size) {
        case ThumbnailSize::preview:
            store.write(files.preview, key, size);
            break;
        case ThumbnailSize::card:
            store.write(files.card, key, size);
            break;
        case ThumbnailSize::row:
            store.write(files.row, key, size);
            break;
        }
    }
}

// Moves the pixels out of the files, so a second call on the same object would not get the picture
// again.
SharedBitmap rowImage(ThumbnailFiles& files)
{
    return SharedBitmap{std::make_shared<const RGBABitmap>(std::move(files.rowPicture))};
}

DeclaredContent declaredContent(std::string_view type)
{
    if (conformsTo(type, UniformType::pdf))
        return DeclaredContent::pdf;
    if (conformsTo(type, UniformType::image))
        return DeclaredContent::image;
    return DeclaredContent::other;
}

} // namespace

std::shared_ptr<ThumbnailService> ThumbnailService::make(std::filesystem::path directory, std::int64_t memoryBudgetBytes, Options options,
                                                         Executor& serviceExecutor, Executor& workExecutor)
{
    // The service has to be owned by a shared_ptr, because the memory pressure handler is built
    // from weak_from_this.
    return std::make_shared<ThumbnailService>(Private{}, std::move(directory), memoryBudgetBytes, std::move(options), serviceExecutor,
                                              workExecutor);
}

std::shared_ptr<ThumbnailService> ThumbnailService::make(std::filesystem::path directory, std::int64_t memoryBudgetBytes, Options options)
{
    // One pool serves both roles; the order among calls comes from serial_, not from the pool.
    return make(std::move(directory), memoryBudgetBytes, std::move(options), ThreadPool::shared(), ThreadPool::shared());
}

// The store and the file thumbnailer are built from decoding_ rather than from the options, whose
// pointer has been moved away by then. The decoding member must therefore stay declared before
// both.
ThumbnailService::ThumbnailService(Private, std::filesystem::path directory, std::int64_t memoryBudgetBytes, Options options,
                                   Executor& serviceExecutor, Executor& workExecutor)
    : decoding_(options.decoding ? std::move(options.decoding) : MediaDecoding::shared()), store_(std::move(directory), decoding_),
      cache_(memoryBudgetBytes), memoryPressure_(std::move(options.memoryPressure)),
      files_(std::make_shared<const FileThumbnailer>(std::move(options.files), decoding_)), work_(workExecutor), serial_(serviceExecutor)
{
}

ThumbnailService::~ThumbnailService() = default;

// Looks in memory, then among reads already running, and only then starts a read of its own. An
// invalid key ends before any lookup, so it never becomes a file name.
Task<std::optional<SharedBitmap>> ThumbnailService::thumbnail(std::string key, ThumbnailSize size)
{
    co_await serial_.schedule();
    if (!ThumbnailKey::isValid(key))
        co_return std::nullopt;
    const ThumbnailMemoryCache::Key cacheKey{key, size};
    if (std::optional<SharedBitmap> cached = cache_.image(cacheKey))
        co_return cached;

    if (const auto running = loads_.find(cacheKey); running != loads_.end()) {
        // Joined, not started: the starter counts and caches the image.
        const std::shared_ptr<Load> joined = running->second;
        // The shared pointer is held across the wait because the entry in loads_ may be erased
        // meanwhile, by the starter or by a purge.
        co_await joined->task->join();
        co_return joined->image;
    }

    // Made before its task, since readVariant delivers the image by writing into this object.
    const auto load = std::make_shared<Load>();
    load->task = JoinableTask::start(work_, readVariant(store_, key, size, load));
    // There is no suspension between the cache lookup and this line, so a second call for the same
    // variant finds the entry and joins instead of reading the file again.
    loads_[cacheKey] = load;
    co_await load->task->join();

    // Looked up afresh after the wait. Comparing the pointer also covers a purge followed by a new
    // read of the same key: that newer entry belongs to another call and must not be erased here.
    const auto current = loads_.find(cacheKey);
    if (current == loads_.end() || current->second != load)
        co_return load->image; // purged meanwhile: handed out, never cached
    loads_.erase(current);
    // A read without a result is neither counted nor remembered, so the next request tries the
    // file again.
    if (load->image) {
        ++diskReadCount_;
        cacheImage(*load->image, cacheKey);
    }
    co_return load->image;
}

// Works only on its own arguments. The copied store stays in this frame for as long as the nested
// read needs it.
Task<void> ThumbnailService::readVariant(ThumbnailFileStore store, std::string key, ThumbnailSize size, std::shared_ptr<Load> load)
{
    load->image = co_await store.read(std::move(key), size);
}

// Runs in two stages: generate does the hashing, rendering and writing on the work executor, then
// finishGeneration returns to the serial one to touch the cache. The clip's identifier plays no
// part; the key depends on the bytes alone.
Task<std::string> ThumbnailService::makeThumbnail(ClipID, std::vector<std::uint8_t> data, std::string type)
{
    Task<Generated> body = generateFromData(store_, decoding_, std::move(data), std::move(type));
    Generated generated = co_await generate(&work_, std::move(body));
    std::string key = co_await finishGeneration(std::move(generated));
    co_return key;
}

Task<std::string> ThumbnailService::makeFileThumbnail(ClipID, URL file)
{
    Task<Generated> body = generateFromFile(store_, files_, std::move(file));
    Generated generated = co_await generate(&work_, std::move(body));
    std::string key = co_await finishGeneration(std::move(generated));
    co_return key;
}

Task<ThumbnailService::Generated> ThumbnailService::generateFromData(ThumbnailFileStore store, std::shared_ptr<MediaDecoding> decoding,
                                                                     std::vector<std::uint8_t> data, std::string type)
{
    // Hashed first, because the bytes are moved into the decoder further down.
    const std::string key = ThumbnailKey::ofData(data);
    // Nothing is decoded when the files exist, so no row picture comes back and the cache stays as
    // it is until a thumbnail is read.
    if (allVariantsExist(store, key))
        co_return Generated{key, std::nullopt};
    std::optional<ThumbnailFiles> files;
    try {
        files = co_await decoding->renderThumbnails(std::move(data), declaredContent(type));
    } catch (const MediaDecodingError& error) {
        // Translated to MediaError here, the type that generate logs and callers of the service
        // handle.
        throw mediaErrorOf(error, MediaError::Case::undecodableImage);
    }
    // Writing starts only after rendering has delivered all the variants, so a failed decode
    // leaves the folder untouched.
    writeVariants(store, key, *files);
    co_return Generated{key, rowImage(*files)};
}

Task<ThumbnailService::Generated> ThumbnailService::generateFromFile(ThumbnailFileStore store, std::shared_ptr<const FileThumbnailer> files,
                                                                     URL file)
{
    // Taken before rendering, while the URL is still in hand; it is moved into the thumbnailer
    // below.
    const std::string key = ThumbnailKey::ofFile(file);
    if (allVariantsExist(store, key))
        co_return Generated{key, std::nullopt};
    // The URL as it was given, not the resolved one.
    ThumbnailFiles rendered = co_await files->render(std::move(file));
    writeVariants(store, key, rendered);
    co_return Generated{key, rowImage(rendered)};
}

// Wraps either kind of generation in the same executor change, timing interval and error log. A
// MediaError is logged and then thrown on, so the caller still sees it.
Task<ThumbnailService::Generated> ThumbnailService::generate(Executor* work, Task<Generated> body)
{
    // Comes before the body is awaited so that hashing and file access do not hold up the
    // service's serial work.
    co_await work->schedule();
    SignpostInterval interval = MediaLog::signposter().beginInterval("Thumbnail");
    try {
        Generated generated = co_await body;
        interval.end();
        co_return generated;
    } catch (const MediaError& error) {
        MediaLog::logger().error("Thumbnail generation failed: {}", publicValue(error.caseName()));
        interval.end();
        throw;
    }
}

// Only the row picture goes into memory at once; card and preview enter the cache when they are
// first read. The key is returned whether or not there was a picture.
Task<std::string> ThumbnailService::finishGeneration(Generated generated)
{
    co_await serial_.schedule();
    if (generated.row)
        cacheImage(*generated.row, ThumbnailMemoryCache::Key{generated.key, ThumbnailSize::row});
    co_return generated.key;
}

// Forgets the keys in memory before deleting their files. Dropping the loads_ entry is what makes
// a running read fail its check in thumbnail, so its image cannot return to the cache afterwards.
// Invalid keys are skipped silently.
Task<void> ThumbnailService::removeThumbnails(std::vector<std::string> keys)
{
    co_await serial_.schedule();
    std::vector<std::string> valid;
    for (std::string& key : keys) {
        if (ThumbnailKey::isValid(key))
            valid.push_back(std::move(key));
    }
    for (const std::string& key : valid) {
        for (const ThumbnailSize size : thumbnailVariantOrder) {
            const ThumbnailMemoryCache::Key cacheKey{key, size};
            cache_.remove(cacheKey);
            // A read in flight finishes for those who wait on it; its image is no longer cached.
            loads_.erase(cacheKey);
        }
    }
    co_await deleteFiles(&work_, store_, std::move(valid));
}

// Removes every stored key that is not in the given set. The result counts keys, not files, and
// also includes those whose files could not be deleted.
Task<std::int64_t> ThumbnailService::pruneThumbnails(std::set<std::string> keeping)
{
    const std::set<std::string> stored = co_await listKeys(&work_, store_);
    co_await serial_.schedule();
    std::vector<std::string> unused;
    // Needs both ranges sorted, which std::set guarantees. Stored {a1, b2, c3} with keeping {b2,
    // d4} leaves {a1, c3}, a count of 2; d4 has no files and changes nothing.
    std::set_difference(stored.begin(), stored.end(), keeping.begin(), keeping.end(), std::back_inserter(unused));
    // Read before the vector is moved away in the next step.
    const auto count = static_cast<std::int64_t>(unused.size());
    co_await removeThumbnails(std::move(unused));
    co_return count;
}

// Like listKeys, it gets a copy of the store, so the folder work on the other executor touches no
// member of the service.
Task<void> ThumbnailService::deleteFiles(Executor* work, ThumbnailFileStore store, std::vector<std::string> keys)
{
    co_await work->schedule();
    store.remove(keys);
}

Task<std::set<std::string>> ThumbnailService::listKeys(Executor* work, ThumbnailFileStore store)
{
    co_await work->schedule();
    co_return store.storedKeys();
}

Task<void> ThumbnailService::trimMemoryCache(std::int64_t bytes)
{
    co_await serial_.schedule();
    // A one-time trim: the budget itself stays, so later images may fill the cache up to it again.
    // A negative request is treated as 0.
    cache_.trim(std::max<std::int64_t>(bytes, 0));
}

Task<void> ThumbnailService::clearMemoryCache()
{
    co_await serial_.schedule();
    cache_.removeAll();
}

// Taken in one serial step, so the figures all describe the same moment.
Task<ThumbnailService::Statistics> ThumbnailService::statistics()
{
    co_await serial_.schedule();
    co_return Statistics{diskReadCount_, cache_.totalCost(), cache_.count(), cache_.clock(), cache_.costLimit()};
}

// To be called on the serial executor only, as it changes the cache and the subscription without a
// lock.
void ThumbnailService::cacheImage(const SharedBitmap& image, const ThumbnailMemoryCache::Key& key)
{
    installMemoryPressureSourceIfNeeded();
    cache_.insert(image, key);
}

// Subscribes on the first caching rather than in the constructor, where weak_from_this would still
// be empty because no shared_ptr owns the object yet.
void ThumbnailService::installMemoryPressureSourceIfNeeded()
{
    if (memoryPressureSubscription_ || !memoryPressure_)
        return;
    // The service owns the subscription and the subscription owns the handler; a strong pointer
    // here would close that circle and keep the service alive for good.
    const std::weak_ptr<ThumbnailService> weakSelf = weak_from_this();
    // The handler runs on the source's thread, so it does not touch the cache itself but starts a
    // task on the serial executor.
    memoryPressureSubscription_ = memoryPressure_->observe([weakSelf] {
        if (const std::shared_ptr<ThumbnailService> self = weakSelf.lock())
            spawnDetached(self->serial_, clearAfterPressure(self));
    });
}

// Holding the service as a parameter keeps it alive until the detached clearing has finished.
Task<void> ThumbnailService::clearAfterPressure(std::shared_ptr<ThumbnailService> service)
{
    co_await service->clearMemoryCache();
}

} // namespace tavlo
