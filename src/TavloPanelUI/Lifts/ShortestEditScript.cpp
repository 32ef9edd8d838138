// The trace is one flat array: the reaches of distance d start at offset d(d + 1) / 2 and hold
// diagonals -d, -d + 2, ..., d (only those of d's parity can be reached in d steps), diagonal k at
// index (k + d) / 2. A reach is the furthest x (position in the first sequence) on its diagonal;
// y = x - k.
#include "TavloPanelUI/Lifts/ShortestEditScript.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

namespace {

std::size_t stepOffset(std::int64_t distance)
{
    return static_cast<std::size_t>(distance * (distance + 1) / 2);
}

std::size_t diagonalIndex(std::int64_t diagonal, std::int64_t distance)
{
    return static_cast<std::size_t>((diagonal + distance) / 2);
}

// Whether the furthest path on `diagonal` at `distance` comes down from diagonal + 1.
bool comesDown(const std::int32_t* previous, std::int64_t diagonal, std::int64_t distance)
{
    if (diagonal == -distance)
        return true;
    if (diagonal == distance)
        return false;
    const std::int64_t previousDistance = distance - 1;
    return previous[diagonalIndex(diagonal - 1, previousDistance)] < previous[diagonalIndex(diagonal + 1, previousDistance)];
}

} // namespace

std::optional<ShortestEditScript> ShortestEditScript::find(std::span<const std::int32_t> first, std::span<const std::int32_t> second,
                                                           std::size_t maximumDistance)
{
    const auto m = static_cast<std::int64_t>(first.size());
    const auto n = static_cast<std::int64_t>(second.size());
    const std::int64_t limit = std::min<std::int64_t>(m + n, static_cast<std::int64_t>(maximumDistance));
    // Reserved whole so that growing never holds an old and a new copy at once; pages that the
    // search never reaches are never touched.
    std::vector<std::int32_t> trace;
    trace.reserve(stepOffset(limit + 1));
    std::int64_t found = -1;
    for (std::int64_t d = 0; d <= limit && found < 0; ++d) {
        trace.resize(stepOffset(d + 1));
        std::int32_t* reaches = trace.data() + stepOffset(d);
        const std::int32_t* previous = d > 0 ? trace.data() + stepOffset(d - 1) : nullptr;
        for (std::int64_t k = -d; k <= d; k += 2) {
            std::int64_t x = 0;
            if (d > 0)
                x = comesDown(previous, k, d) ? previous[diagonalIndex(k + 1, d - 1)] : previous[diagonalIndex(k - 1, d - 1)] + 1;
            std::int64_t y = x - k;
            while (x < m && y < n && first[static_cast<std::size_t>(x)] == second[static_cast<std::size_t>(y)]) {
                ++x;
                ++y;
            }
            reaches[diagonalIndex(k, d)] = static_cast<std::int32_t>(x);
            if (x >= m && y >= n) {
                // A path that left the grid costs more than one that stayed, so the first path
                // to reach the corner reaches it exactly.
                assert(x == m && y == n);
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return std::nullopt;

    ShortestEditScript script{std::vector<bool>(first.size()), std::vector<bool>(second.size())};
    std::int64_t x = m;
    std::int64_t y = n;
    for (std::int64_t d = found; d > 0; --d) {
        const std::int64_t k = x - y;
        const std::int32_t* previous = trace.data() + stepOffset(d - 1);
        const bool down = comesDown(previous, k, d);
        const std::int64_t previousK = down ? k + 1 : k - 1;
        const std::int64_t previousX = previous[diagonalIndex(previousK, d - 1)];
        const std::int64_t previousY = previousX - previousK;
        assert(previousX >= 0 && previousX <= m && previousY >= 0 && previousY <= n);
        if (down)
            script.inserted[static_cast<std::size_t>(previousY)] = true;
        else
            script.removed[static_cast<std::size_t>(previousX)] = true;
        x = previousX;
        y = previousY;
    }
    assert(x == y); // what is left before the first edit is one run of equal symbols
    return script;
}

} // namespace tavlo
