// The shortest edit script between two sequences of symbols, by the greedy forward O(ND)
// algorithm (Myers 1986, without the linear-space refinement): deletions and insertions only.
//
// Ties are broken as in the paper, so the same script comes out as from any faithful
// implementation: on diagonal k at distance d the path steps down (an insertion) from diagonal
// k + 1 when k = -d, or when k != d and the reach of k - 1 is less than that of k + 1; otherwise
// it steps right (a deletion) from k - 1. The backtrack uses the same rule.
//
// The trace keeps, for every distance d, the reach of its d + 1 diagonals; its size grows with
// the square of the distance, so the search gives up beyond `maximumDistance` and answers none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavlo {

struct ShortestEditScript {
    std::vector<bool> removed; // one flag per symbol of the first sequence
    std::vector<bool> inserted; // one flag per symbol of the second sequence

    static std::optional<ShortestEditScript> find(std::span<const std::int32_t> first, std::span<const std::int32_t> second,
                                                  std::size_t maximumDistance);
};

} // namespace tavlo
