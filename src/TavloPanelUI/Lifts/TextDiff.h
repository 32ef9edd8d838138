// The word-level comparison of a text before and after transforms: runs of unchanged, removed and
// inserted text, and those runs cut into marked lines for one or two columns.
//
// Tokens are maximal runs of letters and digits, maximal runs of white space, single line breaks
// (a line feed or a CR LF pair) and single other characters, where a character is a grapheme
// cluster classed by its first code point. Two tokens are equal when they are canonically
// equivalent, so an é typed either way is unchanged.
//
// What a computed diff promises:
// - no two neighbouring runs have the same kind, and no run is empty;
// - the `same` and `inserted` runs, in order, spell the after text exactly (saving a transformed
//   text as a new clip rebuilds it from them);
// - the `same` and `removed` runs spell the before text, save that a `same` run carries the after
//   text's spelling of a token that is only canonically equal.
//
// The comparison is the shortest edit script of the greedy forward algorithm while its trace of
// furthest-reaching paths, which grows with the square of the edit distance, fits
// `traceBudgetBytes`; two texts so unlike that it would not (within the token limit it could
// need gigabytes) are compared by the linear-space refinement (ShortestEditScript.h). Only a text
// of more than `tokenLimit` tokens is not compared: the diff is then the whole before text
// removed and the whole after text inserted. Pure; may run on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class TextDiff {
public:
    enum class Kind { same, removed, inserted };
    // Which runs a column shows: `before` drops the inserted ones, `after` the removed ones.
    enum class Side { before, after, both };

    struct Run {
        Kind kind;
        std::string text;

        bool operator==(const Run&) const = default;
    };

    // One displayed line: its pieces of runs and its gutter mark (`inserted` when any piece is
    // inserted, else `removed` when any is removed, else `same`).
    struct Line {
        std::vector<Run> runs;
        Kind mark = Kind::same;

        bool operator==(const Line&) const = default;
    };

    static constexpr std::size_t tokenLimit = 20'000;
    static constexpr std::size_t traceBudgetBytes = std::size_t{32} << 20;
    // The largest edit distance D whose greedy trace fits the budget: step d keeps the furthest
    // reach of its d + 1 diagonals, so the whole trace holds (D + 1)(D + 2) / 2 positions.
    static constexpr std::size_t maximumEditDistance = [] {
        const std::size_t positions = traceBudgetBytes / sizeof(std::int32_t);
        std::size_t distance = 0;
        while ((distance + 2) * (distance + 3) / 2 <= positions)
            ++distance;
        return distance;
    }();

    std::vector<Run> runs;

    static TextDiff diff(std::string_view before, std::string_view after);
    static std::vector<std::string> tokens(std::string_view text);

    // The runs of one side cut at every line feed; always at least one line. A CR LF pair is one
    // character, not a line feed, so it stays inside its line.
    std::vector<Line> lines(Side side) const;

    bool operator==(const TextDiff&) const = default;
};

} // namespace tavlo
