// One file that a file clip refers to, as the detail of the clip shows it. It stays in memory and
// has no JSON form.
#pragma once

#include "Platform/Text/URL.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct FileReference {
    URL url;
    // Lets the file be found again after it was moved or renamed; absent when none is stored.
    std::optional<std::vector<std::uint8_t>> bookmark;
    std::optional<std::string> contentType; // the file's uniform type identifier
    std::optional<std::int64_t> byteSize; // as recorded when the clip was stored
    bool snapshotAvailable; // a copy of the content is in the blob store
    // Whether the file can be reached at `url` now, as the clip store found when it loaded the
    // detail: a URL that is not a file URL always counts as reachable.
    bool isReachable;

    bool operator==(const FileReference&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::FileReference> {
    std::size_t operator()(const tavlo::FileReference& reference) const noexcept;
};
