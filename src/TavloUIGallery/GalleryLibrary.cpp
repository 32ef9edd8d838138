#include "TavloUIGallery/GalleryLibrary.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloMedia/ThumbnailService.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"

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

std::vector<ClipSummary> firstPage(const std::filesystem::path& file)
{
    // The scrubber of the opened library never runs: only a writer wakes it.
    const std::shared_ptr<TavloDatabase> database = TavloDatabase::open(file, true);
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

Task<std::optional<CGImageBox>> storedThumbnail(std::shared_ptr<ThumbnailService> service, ClipSummary summary, ThumbnailSize size)
{
    if (!summary.thumbnailKey)
        co_return std::nullopt;
    co_return co_await service->thumbnail(*summary.thumbnailKey, size);
}

ClipThumbnailLoader storedThumbnails(const std::filesystem::path& folder)
{
    std::shared_ptr<ThumbnailService> service = ThumbnailService::make(folder, ThumbnailService::standardMemoryBudget);
    return ClipThumbnailLoader([service](ClipSummary summary, ThumbnailSize size) { return storedThumbnail(service, std::move(summary), size); });
}

} // namespace

GalleryLibrary::GalleryLibrary(const std::filesystem::path& dataFolder)
    : clips_([&] {
        const std::filesystem::path file = libraryFile(dataFolder);
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error) || !TavloDatabase::checkStructure(file))
            throw NoLibraryError("there is no Tavlo library in " + dataFolder.string() + " (no readable " + file.string() +
                                 "); give the folder that tavlo-app --data-dir wrote, after it has quit");
        return firstPage(file);
    }())
    , thumbnailLoader_(storedThumbnails(thumbnailFolder(dataFolder)))
{
}

} // namespace tavlo::gallery
