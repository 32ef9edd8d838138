// The greedy search's trace is one flat array: the reaches of distance d start at offset
// d(d + 1) / 2 and hold diagonals -d, -d + 2, ..., d (only those of d's parity can be reached in d
// steps), diagonal k at index (k + d) / 2. A reach is the furthest x (position in the first
// sequence) on its diagonal; y = x - k.
//
// The refinement keeps, for one part of the sequences at a time, the forward reaches of the
// current distance and the reverse reaches (counted from the part's end) of the current distance,
// and splits the part where a forward path meets a reverse one.
#include "TavloPanelUI/Lifts/ShortestEditScript.h"

#include <algorithm>
#include <cassert>
#include <optional>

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

// The greedy search with its whole trace; none when the script needs more than `maximumDistance` edits.
std::optional<ShortestEditScript> greedyScript(std::span<const std::int32_t> first, std::span<const std::int32_t> second,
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

// The linear-space refinement over the symbols first[aLo, aHi) and second[bLo, bHi).
class MiddleSnakeSearch {
public:
    MiddleSnakeSearch(std::span<const std::int32_t> first, std::span<const std::int32_t> second, ShortestEditScript& script)
        : first_(first), second_(second), script_(script)
    {
    }

    void compare(std::int64_t aLo, std::int64_t aHi, std::int64_t bLo, std::int64_t bHi)
    {
        while (aLo < aHi && bLo < bHi && at(first_, aLo) == at(second_, bLo)) {
            ++aLo;
            ++bLo;
        }
        while (aLo < aHi && bLo < bHi && at(first_, aHi - 1) == at(second_, bHi - 1)) {
            --aHi;
            --bHi;
        }
        if (aLo == aHi || bLo == bHi) {
            for (std::int64_t i = aLo; i < aHi; ++i)
                script_.removed[static_cast<std::size_t>(i)] = true;
            for (std::int64_t j = bLo; j < bHi; ++j)
                script_.inserted[static_cast<std::size_t>(j)] = true;
            return;
        }
        const auto [x, y] = split(aLo, aHi, bLo, bHi);
        compare(aLo, aLo + x, bLo, bLo + y);
        compare(aLo + x, aHi, bLo + y, bHi);
    }

private:
    static std::int32_t at(std::span<const std::int32_t> symbols, std::int64_t index) { return symbols[static_cast<std::size_t>(index)]; }

    // Where a shortest path through the part crosses from its first half of edits to its second,
    // relative to the part's start: the end of a forward path that meets a reverse one. The part
    // differs at both its ends, so the point lies strictly inside it and both halves are smaller.
    std::pair<std::int64_t, std::int64_t> split(std::int64_t aLo, std::int64_t aHi, std::int64_t bLo, std::int64_t bHi)
    {
        const std::int64_t n = aHi - aLo;
        const std::int64_t m = bHi - bLo;
        const std::int64_t delta = n - m;
        const bool forwardMeets = delta % 2 != 0;
        const std::int64_t maximum = (n + m + 1) / 2;
        const std::int64_t offset = maximum + 1;
        forward_.assign(static_cast<std::size_t>(2 * offset + 1), -1);
        reverse_.assign(static_cast<std::size_t>(2 * offset + 1), -1);
        const auto reach = [offset](std::vector<std::int64_t>& reaches, std::int64_t diagonal) -> std::int64_t& {
            return reaches[static_cast<std::size_t>(diagonal + offset)];
        };
        reach(forward_, 1) = 0;
        reach(reverse_, 1) = 0;
        for (std::int64_t d = 0; d <= maximum; ++d) {
            for (std::int64_t k = -d; k <= d; k += 2) {
                std::int64_t x = k == -d || (k != d && reach(forward_, k - 1) < reach(forward_, k + 1)) ? reach(forward_, k + 1)
                                                                                                        : reach(forward_, k - 1) + 1;
                std::int64_t y = x - k;
                while (x < n && y < m && at(first_, aLo + x) == at(second_, bLo + y)) {
                    ++x;
                    ++y;
                }
                reach(forward_, k) = x;
                const std::int64_t reverseK = delta - k;
                if (forwardMeets && reverseK >= -(d - 1) && reverseK <= d - 1 && reach(reverse_, reverseK) >= 0
                    && x >= n - reach(reverse_, reverseK))
                    return {x, y};
            }
            for (std::int64_t k = -d; k <= d; k += 2) {
                // Reverse reaches count from the part's end: x symbols of the first sequence back.
                std::int64_t x = k == -d || (k != d && reach(reverse_, k - 1) < reach(reverse_, k + 1)) ? reach(reverse_, k + 1)
                                                                                                        : reach(reverse_, k - 1) + 1;
                std::int64_t y = x - k;
                while (x < n && y < m && at(first_, aHi - 1 - x) == at(second_, bHi - 1 - y)) {
                    ++x;
                    ++y;
                }
                reach(reverse_, k) = x;
                const std::int64_t forwardK = delta - k;
                if (!forwardMeets && forwardK >= -d && forwardK <= d && reach(forward_, forwardK) >= 0) {
                    const std::int64_t forwardX = reach(forward_, forwardK);
                    if (forwardX >= n - x)
                        return {forwardX, forwardX - forwardK};
                }
            }
        }
        // Two searches of half the edits each always meet.
        assert(false);
        return {n, 0};
    }

    std::span<const std::int32_t> first_;
    std::span<const std::int32_t> second_;
    ShortestEditScript& script_;
    std::vector<std::int64_t> forward_;
    std::vector<std::int64_t> reverse_;
};

} // namespace

ShortestEditScript ShortestEditScript::find(std::span<const std::int32_t> first, std::span<const std::int32_t> second,
                                            std::size_t traceDistance)
{
    if (std::optional<ShortestEditScript> traced = greedyScript(first, second, traceDistance))
        return std::move(*traced);
    ShortestEditScript script{std::vector<bool>(first.size()), std::vector<bool>(second.size())};
    MiddleSnakeSearch(first, second, script)
        .compare(0, static_cast<std::int64_t>(first.size()), 0, static_cast<std::int64_t>(second.size()));
    return script;
}

} // namespace tavlo
