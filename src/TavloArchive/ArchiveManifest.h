// "manifest.json" of an archive package: which format and version it is, who wrote it and when,
// and how many records of each kind it holds. The writer writes it last; a reader checks it first.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct ArchiveManifest {
    // The format identifier a reader demands exactly.
    static constexpr std::string_view formatIdentifier = "com.pemtar.tavlo.archive";
    // The version this writer writes: major 1, minor 2.
    static constexpr std::string_view currentVersion = "1.2";
    // Readers accept every version whose major number is at most this.
    static constexpr std::int64_t supportedMajorVersion = 1;

    // Every count is written; on reading a missing or null count is 0.
    struct Counts {
        std::int64_t clips = 0; // lines of "clips.jsonl"
        std::int64_t pinboards = 0; // in "pinboards.json"
        std::int64_t tags = 0; // in "pinboards.json"
        std::int64_t snippets = 0;
        std::int64_t profiles = 0; // in "profiles.json"
        std::int64_t chains = 0; // in "profiles.json"
        std::int64_t hotkeys = 0; // in "profiles.json"
        std::int64_t blobs = 0; // distinct files in "blobs"

        bool operator==(const Counts&) const = default;
    };

    std::string format;
    std::string formatVersion; // one to three whole numbers joined by full stops
    std::string appVersion; // of the writing application
    Timestamp createdAt; // when the export started
    bool includesSensitive; // the export option, not whether a sensitive clip was written
    Counts counts;
    // Whether the package holds "settings.json"; readers go by the file, not by this flag.
    std::optional<bool> includesSettings;

    // The major version that `formatVersion` names: split at every full stop, empty pieces kept,
    // there must be one to three pieces, each a whole base-10 number with an optional sign. None
    // for any other text.
    static std::optional<std::int64_t> majorVersion(std::string_view formatVersion);

    bool operator==(const ArchiveManifest&) const = default;
};

void to_json(nlohmann::json& json, const ArchiveManifest::Counts& counts);
ArchiveManifest::Counts from_json(const nlohmann::json& json, JSONTag<ArchiveManifest::Counts>);
void to_json(nlohmann::json& json, const ArchiveManifest& manifest);
ArchiveManifest from_json(const nlohmann::json& json, JSONTag<ArchiveManifest>);

} // namespace tavlo
