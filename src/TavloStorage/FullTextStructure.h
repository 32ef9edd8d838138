// The levels of the full-text index, as the index itself records them.
//
// The index keeps its segments in levels, in a structure record of its own (row 10 of
// clip_search_data): for each level the segments, oldest first, with the range of leaf pages each
// still holds, and how many of them, from the oldest, an unfinished merge is reading. The index
// merges by what this record says (a merge takes the level with the most segments, or goes on
// with one it started), so its merging can be foreseen from it; this reads the record and nothing
// else. It is not for changing the index: only the index writes the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavlo {

class Connection;

struct FullTextStructure {
    struct Level {
        // Segments, oldest first, a merge into the next level is reading; 0 without one.
        std::int64_t mergingSegments = 0;
        // The leaf pages of each segment, oldest first; a segment an unfinished merge reads has
        // given up the pages already merged.
        std::vector<std::int64_t> segmentPages;
    };

    std::vector<Level> levels;

    // The record as the connection sees it; no levels for an index that has none yet. Throws
    // StorageError.corruptRecord("clip_search_data") for a record it cannot read.
    static FullTextStructure read(Connection& connection);

    std::int64_t segmentCount() const;
    // The leaf pages all segments hold.
    std::int64_t leafPageCount() const;

    // The level the index's next merge step reads when it merges at `threshold` segments, as the
    // index chooses it: going from the first level up, a level an unfinished merge reads, unless
    // a level below it holds more segments than that merge reads; else the level with the most
    // segments (the lowest of equals) once it holds the threshold. Nothing when no level is due.
    std::optional<std::size_t> levelMergedNext(std::int64_t threshold) const;
    // The leaf pages a merge of `level` has still to read: those of the segments its unfinished
    // merge reads, or of all its segments when it starts one.
    std::int64_t pagesLeftToMerge(std::size_t level) const;
};

} // namespace tavlo
