// What bounds the scores of a block of row ids, so that a relevance page skips the blocks whose
// rows cannot enter it instead of scoring every match of a common word.
//
// A term's bm25 part grows with the row's hits of the term and shrinks with the row's length, so
// the most hits of the term in a block, with the shortest row of the block, bound the part of
// every row there. The shortest rows come from the document lengths and follow them; the most
// hits (and the count of rows holding the term, whose sum is the term's row count) are found when
// a page first reads the term's postings in that block, and kept for the terms of recent pages.
// Rows read again since (written, removed, or past the end) make their blocks unknown for every
// kept term; the next page of that term reads those blocks again.
#pragma once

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
    static constexpr std::size_t keptTerms = 64;

    // Per block of one term: the most weighted hits of a row, and how many rows hold the term.
    struct TermBlock {
        static constexpr std::uint32_t unknown = std::numeric_limits<std::uint32_t>::max();
        std::uint32_t mostHits = 0;
        std::uint32_t rows = unknown;
        bool isKnown() const { return rows != unknown; }
    };

    explicit RelevanceBlockBounds(std::uint32_t rowsPerBlock = defaultRowsPerBlock);

    std::uint32_t rowsPerBlock() const { return rowsPerBlock_; }
    std::size_t blockCount() const { return shortest_.size(); }
    // Twice the length of the block's shortest row; `noRows` where the block has none.
    static constexpr std::uint32_t noRows = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t shortestDoubledLength(std::size_t block) const { return shortest_[block]; }

    // Brings the blocks to the lengths of a new revision, of which `changedRows` were read again
    // (every row when nothing is given).
    void follow(std::span<const std::uint32_t> lengths, const std::optional<std::vector<std::uint32_t>>& changedRows);

    // The blocks of the term `token` (matched whole, or as a prefix), one per block of the lengths
    // followed, unknown where never read or changed since. Valid until the next call of either
    // function.
    std::vector<TermBlock>& blocksOf(std::string_view token, bool isPrefix);

private:
    void measureBlocksFrom(std::span<const std::uint32_t> lengths, std::size_t firstBlock);
    void measureBlock(std::span<const std::uint32_t> lengths, std::size_t block);

    struct KeptTerm {
        std::string key;
        std::uint64_t lastUse = 0;
        std::vector<TermBlock> blocks;
    };

    std::uint32_t rowsPerBlock_;
    std::vector<std::uint32_t> shortest_;
    std::vector<KeptTerm> terms_;
    std::uint64_t uses_ = 0;
};

} // namespace tavlo
