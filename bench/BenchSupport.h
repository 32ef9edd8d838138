// What the benchmark programs share: a scratch folder per run, and large libraries built quickly
// from text clips stored the way ingest stores them and cached between runs.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class BlobStore;
class Connection;

namespace bench {

// Words that generated clip texts are made of.
constexpr std::array<const char*, 16> words{"invoice", "meeting", "budget", "review", "draft",   "deploy", "server", "lunch",
                                            "ticket",  "report",  "design", "client", "release", "backup", "travel", "notes"};

// A fresh folder "tavlo-<benchmark>-bench-XXXXXX" in the temporary folder, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view benchmark);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The library file "<name>.sqlite" in the cache folder, built on first use by `fill` into a fresh
// support folder; large libraries are built once and kept between runs.
std::filesystem::path cachedLibrary(const std::filesystem::path& cacheFolder, const std::string& name,
                                    const std::function<void(const std::filesystem::path& support)>& fill);

// The sample below which the fraction of the sorted samples lies (the last one for 1).
double percentileOf(const std::vector<double>& sorted, double fraction);

// Stores one text clip inside the caller's write transaction as ingest leaves it: the clip row
// (preview of the first 200 bytes), its text representation, the copy event and the search row
// (of the first 400 bytes), without the repository's look-ups. Returns the clip's row id.
std::int64_t insertTextClip(Connection& connection, const BlobStore& blobs, const std::string& text, Timestamp at,
                            std::int64_t recencySeq, std::optional<std::int64_t> appID = std::nullopt);

} // namespace bench
} // namespace tavlo
