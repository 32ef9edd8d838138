// What bounds the scores of a block of row ids, so that a relevance page skips the blocks whose
// rows cannot enter it instead of scoring every match of a common word.
//
// A term's bm25 part grows with the row's hits of the term and shrinks with the row's length.
// Of the rows of a block holding the term, only those that no other row beats on both counts (as
// many hits or more, as short or shorter) can give the block's best part, whatever the table's
// average length: the block keeps those few rows' counts (merged into one that beats them all
// where they are more than a handful), so the same operations as the score give the best part
// of the block exactly. The counts, and how many rows of the block hold the term (whose sum is the
// term's row count), are found when a page first reads the term's postings in that block, and
// kept for the terms of recent pages. Rows read again since (written, removed, or past the end)
// make their blocks unknown for every kept term; the next page of that term reads those blocks
// again.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class RelevanceBlockBounds {
public:
    static constexpr std::uint32_t defaultRowsPerBlock = 1024;
    // The terms kept: those of the pages a user types and pages through (every prefix typed is one).
    static constexpr std::size_t keptTerms = 32;

    // A row's weighted hits of the term and twice its length, as the sidecar counts them.
    struct RowCounts {
        std::uint32_t weightedHits = 0;
        std::uint32_t doubledLength = 0;
    };
    // One block of one term.
    struct TermBlock {
        static constexpr std::uint32_t unknown = std::numeric_limits<std::uint32_t>::max();
        static constexpr std::size_t bestKept = 4;
        // Rows holding the term; `unknown` until read.
        std::uint32_t rows = unknown;
        // The counts of the rows that no other row of the block beats on both, fewest hits first.
        std::array<RowCounts, bestKept> best{};
        std::uint8_t bestCount = 0;
        bool isKnown() const { return rows != unknown; }
        std::span<const RowCounts> bestRows() const { return {best.data(), bestCount}; }
    };

    explicit RelevanceBlockBounds(std::uint32_t rowsPerBlock = defaultRowsPerBlock);

    std::uint32_t rowsPerBlock() const { return rowsPerBlock_; }
    std::size_t blockCount() const { return blockCount_; }

    // Brings the blocks to a new revision of `rowCount` row ids (the document lengths' size), of
    // which `changedRows` were read again (every row when nothing is given).
    void follow(std::size_t rowCount, const std::optional<std::vector<std::uint32_t>>& changedRows);

    // The blocks of the term `token` (matched whole, or as a prefix), one per block of the rows
    // followed, unknown where never read or changed since. Valid until the next call of either
    // function.
    std::vector<TermBlock>& blocksOf(std::string_view token, bool isPrefix);

    // Gathers the rows of one block, in any order, into its counts.
    class BlockReading {
    public:
        void add(RowCounts row);
        TermBlock finish() const;

    private:
        // The shortest row per hit count, where hits above the last count share the last.
        static constexpr std::uint32_t hitCounts = 16;
        std::array<std::uint32_t, hitCounts + 1> shortest_ = filledWithNoRow();
        std::uint32_t mostHits_ = 0;
        std::uint32_t rows_ = 0;
        static constexpr std::array<std::uint32_t, hitCounts + 1> filledWithNoRow()
        {
            std::array<std::uint32_t, hitCounts + 1> lengths{};
            lengths.fill(std::numeric_limits<std::uint32_t>::max());
            return lengths;
        }
    };

private:
    struct KeptTerm {
        std::string key;
        std::uint64_t lastUse = 0;
        std::vector<TermBlock> blocks;
    };

    std::uint32_t rowsPerBlock_;
    std::size_t blockCount_ = 0;
    std::vector<KeptTerm> terms_;
    std::uint64_t uses_ = 0;
};

} // namespace tavlo
