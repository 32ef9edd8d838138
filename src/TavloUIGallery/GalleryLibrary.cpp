#include "TavloUIGallery/GalleryLibrary.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloMedia/ThumbnailService.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"

#include <stdlib.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace tavlo::gallery {

namespace {

// Where an isolated run keeps its library and its thumbnails inside the data folder.
std::filesystem::path libraryFile(const std::filesystem::path& dataFolder)
{
    return dataFolder / "Support" / "Tavlo.sqlite";
}

std::filesystem::path thumbnailFolder(const std::filesystem::path& dataFolder)
{
    return dataFolder / "Caches" / "Thumbnails";
}

// A copy of the library file and its log in a private temporary folder, removed with the copy.
// SQLite's read-only connections to a library in write-ahead-log mode still make the log and its
// index beside the file, and the data folder must stay as tavlo-app left it.
class LibraryCopy {
public:
    explicit LibraryCopy(const std::filesystem::path& file)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavlo-gallery-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("Cannot make a temporary folder for a copy of the library", pattern,
                                                    std::error_code(errno, std::generic_category()));
        folder_ = pattern;
        file_ = folder_ / file.filename();
        std::filesystem::copy_file(file, file_);
        std::filesystem::path log = file;
        log += "-wal";
        std::error_code error;
        if (std::filesystem::is_regular_file(log, error))
            std::filesystem::copy_file(log, std::filesystem::path(file_) += "-wal");
    }
    ~LibraryCopy()
    {
        std::error_code ignored; // a copy left in the temporary folder harms nothing
        std::filesystem::remove_all(folder_, ignored);
    }
    LibraryCopy(const LibraryCopy&) = delete;
    LibraryCopy& operator=(const LibraryCopy&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

NoLibraryError noLibrary(const std::filesystem::path& dataFolder, const std::filesystem::path& file)
{
    return NoLibraryError("there is no Tavlo library in " + dataFolder.string() + " (no readable " + file.string()
                          + "); give the folder that tavlo-app --data-dir wrote, after it has quit");
}

std::vector<ClipSummary> firstPage(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path file = libraryFile(dataFolder);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw noLibrary(dataFolder, file);
    const LibraryCopy copy(file);
    if (!TavloDatabase::checkStructure(copy.file()))
        throw noLibrary(dataFolder, file);
    // The scrubber of the opened library never runs: only a writer wakes it.
    const std::shared_ptr<TavloDatabase> database = TavloDatabase::open(copy.file(), true);
    SearchRepository search(database);
    return syncWait(search.search(SearchQuery{
                        .text = "",
                        .filters = {},
                        .scope = SearchScope(SearchScope::Case::history),
                        .limit = SearchQuery::defaultLimit,
                        .cursor = std::nullopt,
                        .sort = SearchSort::recency,
                        .scopeSort = std::nullopt,
                    }))
        .items;
}

// One read of the loader, counted from the call to the end of its task, whether it ran or not (a
// parameter of the task, so it ends with the task's frame).
class CountedRead {
public:
    explicit CountedRead(std::shared_ptr<std::atomic<int>> reads) : reads_(std::move(reads)) { ++*reads_; }
    CountedRead(CountedRead&&) noexcept = default;
    ~CountedRead()
    {
        if (reads_)
            --*reads_;
    }

private:
    std::shared_ptr<std::atomic<int>> reads_;
};

Task<std::optional<SharedBitmap>> storedThumbnail(std::shared_ptr<ThumbnailService> service, [[maybe_unused]] CountedRead read,
                                                  ClipSummary summary, ThumbnailSize size)
{
    if (!summary.thumbnailKey)
        co_return std::nullopt;
    co_return co_await service->thumbnail(*summary.thumbnailKey, size);
}

ClipThumbnailLoader storedThumbnails(const std::filesystem::path& folder, std::shared_ptr<std::atomic<int>> reads)
{
    std::shared_ptr<ThumbnailService> service = ThumbnailService::make(folder, ThumbnailService::standardMemoryBudget);
    return ClipThumbnailLoader([service, reads](ClipSummary summary, ThumbnailSize size) {
        return storedThumbnail(service, CountedRead(reads), std::move(summary), size);
    });
}

} // namespace

GalleryLibrary::GalleryLibrary(const std::filesystem::path& dataFolder)
    : clips_(firstPage(dataFolder)), thumbnailLoader_(storedThumbnails(thumbnailFolder(dataFolder), readsInFlight_))
{
}

} // namespace tavlo::gallery
