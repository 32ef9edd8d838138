// What an import from another clipboard manager would bring, counted before it runs: the clips it
// would import, how many of them are pinned in the source, and how many the library already holds.
#pragma once

#include <cstdint>

namespace tavlo {

struct ImportPreview {
    std::int64_t total = 0;
    std::int64_t pinned = 0;
    std::int64_t existing = 0;

    bool operator==(const ImportPreview&) const = default;
};

} // namespace tavlo
