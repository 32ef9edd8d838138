// The shortest edit script between two sequences of symbols, deletions and insertions only, by
// Myers' O(ND) difference algorithm (1986).
//
// Up to `traceDistance` edits the greedy forward search keeps its whole trace, and ties are broken
// as in the paper, so the same script comes out as from any faithful implementation: on diagonal
// k at distance d the path steps down (an insertion) from diagonal k + 1 when k = -d, or when
// k != d and the reach of k - 1 is less than that of k + 1; otherwise it steps right (a deletion)
// from k - 1. The backtrack uses the same rule.
//
// That trace grows with the square of the distance: two unlike texts of 20,000 tokens would need
// gigabytes. Past `traceDistance` the script is found by the paper's linear-space refinement
// instead, which splits the sequences at the middle snake of the forward and reverse searches and
// works on each part: as short a script, in memory that grows with the sequences, though where
// several scripts are as short it may pick another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavlo {

struct ShortestEditScript {
    std::vector<bool> removed; // one flag per symbol of the first sequence
    std::vector<bool> inserted; // one flag per symbol of the second sequence

    static ShortestEditScript find(std::span<const std::int32_t> first, std::span<const std::int32_t> second, std::size_t traceDistance);
};

} // namespace tavlo
