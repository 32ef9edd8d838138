/*
 * Looks for a store file below a home folder and turns it into pull streams of clips.
 * `importedClips` wraps one cursor in a stream, and `capturedClips` builds on that stream, passing
 * on the clips of the readable items alone. The closures hold the cursor or inner stream by shared
 * pointer and capture nothing of the importer itself.
 */
#include "TavloArchive/MaccyImporter.h"

#include "TavloSupport/TavloPaths.h"

#include <system_error>

namespace tavlo {

MaccyImporter::MaccyImporter(std::shared_ptr<const TimeSource> time, MaccyCursor::Bounds bounds) : time_(std::move(time)), bounds_(bounds)
{
}

std::string MaccyImporter::name() const
{
    return std::string(MaccyCursor::applicationName);
}

std::optional<std::filesystem::path> MaccyImporter::locateStore() const
{
    // Declared outside the try block so that the block covers the home folder lookup alone; a
    // filesystem_error there counts as no store found.
    std::filesystem::path home;
    try {
        home = TavloPaths::homeFolder();
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
    return locateStore(home);
}

std::optional<std::filesystem::path> MaccyImporter::locateStore(const std::filesystem::path& home)
{
    for (const std::string_view relative : {containerStorePath, plainStorePath}) {
        std::filesystem::path candidate = home / relative;
        // The error_code overload does not throw for a path that cannot be examined: such a path
        // counts as absent and the next one is tried.
        std::error_code error;
        if (std::filesystem::exists(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

namespace {

// The next readable item's clip; an item that could not be read has none to give.
Task<std::optional<CapturedClip>> nextReadableClip(std::shared_ptr<PullStream<ImportedClip>> items)
{
    // One call may pull several items: with two unreadable ones ahead of a readable one, it pulls
    // three.
    while (std::optional<ImportedClip> item = co_await items->next()) {
        if (!item->isUnreadable)
            co_return std::move(item->clip);
    }
    co_return std::nullopt;
}

} // namespace

PullStream<CapturedClip> MaccyImporter::capturedClips(std::filesystem::path store) const
{
    // The stream is shared because the closure runs once per pull, and each coroutine takes its
    // own copy of the pointer, which keeps the stream alive while it is suspended.
    auto items = std::make_shared<PullStream<ImportedClip>>(importedClips(std::move(store)));
    return PullStream<CapturedClip>([items] { return nextReadableClip(items); });
}

PullStream<ImportedClip> MaccyImporter::importedClips(std::filesystem::path store) const
{
    auto cursor = std::make_shared<MaccyCursor>(std::move(store), time_->now(), bounds_);
    return PullStream<ImportedClip>([cursor] { return cursor->next(); });
}

} // namespace tavlo
