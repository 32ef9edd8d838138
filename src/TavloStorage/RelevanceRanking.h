// The best matches of one relevance query, scored from the relevance sidecar exactly as
// bm25(clip_search, 1.0, 0.5) scores them, best first.
//
// Per term, bm25 adds idf * (f * (k1 + 1)) / (f + k1 * (1 - b + b * D / avgdl)), with k1 = 1.2,
// b = 0.75, f the term's hits weighted by column (1.0 in body, 0.5 in extra), D the row's tokens
// in both columns and avgdl the table's tokens per row; idf = log((N - n + 0.5) / (n + 0.5)) over
// the N rows of the table, n of which match the term, and 1e-6 where that is not positive. The
// sum runs over the terms in the order of the expression, with the same operations in the same
// order as FTS5, so every score is the very double FTS5 computes and ties stay ties.
//
// A common word matches half the library, and scoring every match made a page linear in the
// library's size. So the rows are taken in blocks (RelevanceBlockBounds), whose kept counts give
// each term's best part in the block exactly, with the same operations. Blocks are scored best
// bound first, and once the page is full, no block is read whose bound cannot beat its last row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Xapian {
class Database;
}

namespace tavlo {

class RelevanceBlockBounds;

struct RelevanceRanking {
    // One term of the expression: a token, matched whole or as a prefix.
    struct Term {
        std::string token;
        bool isPrefix = false;
    };
    // The full-text table's totals, as its own statistics record holds them.
    struct Totals {
        std::int64_t rowCount = 0;
        std::int64_t tokenCount = 0;
    };
    struct Page {
        // Best first; equal scores put the larger row id (the newer clip) first.
        std::vector<std::int64_t> rowIDs;
        // No row past the page holds every term.
        bool holdsEveryMatch = true;
    };

    // The best `count` rows of those holding all the terms. The sidecar stores each body hit as 2
    // and each extra hit as 1 in a term's count, and pads every document to twice its token
    // count; those lengths come from `doubledLengths`, by row id, at the readers' revision, which
    // `bounds` follows. Blocks of a term never read before are read by all the readers (all at
    // the same revision), each on a thread of its own.
    static Page best(const std::vector<const Xapian::Database*>& readers, const std::vector<Term>& terms, Totals totals,
                     std::span<const std::uint32_t> doubledLengths, RelevanceBlockBounds& bounds, std::size_t count);
};

} // namespace tavlo
