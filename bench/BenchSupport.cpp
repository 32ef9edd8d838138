// Scratch folders, cached libraries and stored text clips for the benchmark programs.
#include "BenchSupport.h"

#include "Platform/Database/Connection.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipPayloads.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloSupport/TextHash.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <span>
#include <stdexcept>

namespace tavlo::bench {

ScratchFolder::ScratchFolder(std::string_view benchmark)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tavlo-" + std::string(benchmark) + "-bench-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("Could not create a scratch folder for the benchmark");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::filesystem::remove_all(path_);
}

std::filesystem::path cachedLibrary(const std::filesystem::path& cacheFolder, const std::string& name,
                                    const std::function<void(const std::filesystem::path& support)>& fill)
{
    static std::mutex building;
    const std::lock_guard lock(building);
    const std::filesystem::path finished = cacheFolder / (name + ".sqlite");
    if (std::filesystem::exists(finished))
        return finished;
    const std::filesystem::path support = cacheFolder / ("building-" + name);
    std::filesystem::remove_all(support);
    std::filesystem::create_directories(support);
    fill(support);
    std::filesystem::rename(support / "Tavlo.sqlite", finished);
    std::filesystem::remove_all(support);
    return finished;
}

double percentileOf(const std::vector<double>& sorted, double fraction)
{
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

std::int64_t insertTextClip(Connection& connection, const BlobStore& blobs, const std::string& text, Timestamp at,
                            std::int64_t recencySeq, std::optional<std::int64_t> appID)
{
    const auto size = static_cast<std::int64_t>(text.size());
    connection.execute("INSERT INTO clip (uuid, kind, preview_text, text_length, content_hash, text_hash, byte_size,"
                       " source_app_id, created_at, last_used_at, modified_at, recency_seq)"
                       " VALUES (?, 'text', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       UUIDv7::make(at).bytes(), text.substr(0, 200), size, Digest::sha256(text).bytes(),
                       TextHash::digest(text).bytes(), size, appID, at.milliseconds, at.milliseconds, at.milliseconds,
                       recencySeq);
    const std::int64_t rowID = connection.lastInsertRowID();
    const PasteboardItemSnapshot item{{{"public.utf8-plain-text", {text.begin(), text.end()}}}};
    ClipPayloads::insert(connection, rowID, ClipPayloads::entries(std::span(&item, 1)), blobs, at);
    connection.execute("INSERT INTO clip_event (clip_id, kind, at, app_id) VALUES (?, 0, ?, ?)", rowID, at.milliseconds,
                       appID);
    writeSearchDocument(connection, rowID, blobs, text.substr(0, 400));
    return rowID;
}

} // namespace tavlo::bench
