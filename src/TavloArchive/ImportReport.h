// The outcome of an import run: every counted record is counted exactly once. An archive import
// counts clips and snippets only; tags, pinboards, chains, profiles and hotkeys are merged without
// being counted.
#pragma once

#include <cstdint>

namespace tavlo {

struct ImportReport {
    std::int64_t imported = 0;
    std::int64_t skipped = 0;
    std::int64_t failed = 0;

    ImportReport& operator+=(const ImportReport& other)
    {
        imported += other.imported;
        skipped += other.skipped;
        failed += other.failed;
        return *this;
    }

    bool operator==(const ImportReport&) const = default;
};

} // namespace tavlo
