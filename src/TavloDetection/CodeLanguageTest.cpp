// Evaluating one signal's test over the analysed bytes and their kept lines.
#include "TavloDetection/CodeLanguageSignals.h"

#include <algorithm>

namespace tavlo::CodeLanguageGuesser {

// Substring tests search the whole byte window, while prefix, equals and suffix tests see the
// trimmed lines, so indented code still matches a prefix. A composite test calls this method again
// for its members.
bool Test::matches(std::string_view bytes, const std::vector<LineSpan>& lines) const
{
    const auto anyLine = [&](auto&& holds) {
        return std::ranges::any_of(lines, [&](const LineSpan& line) { return holds(line.in(bytes)); });
    };
    switch (kind) {
    case Kind::substring:
        // find reports an empty pattern at offset 0, so without the first check such a test would
        // hold everywhere.
        return !pattern.empty() && bytes.find(pattern) != std::string_view::npos;
    case Kind::prefix:
        return anyLine([this](std::string_view line) { return line.starts_with(pattern); });
    case Kind::equals:
        return anyLine([this](std::string_view line) { return line == pattern; });
    case Kind::suffix:
        return anyLine([this](std::string_view line) { return line.ends_with(pattern); });
    case Kind::all:
        return std::ranges::all_of(members, [&](const Test& member) { return member.matches(bytes, lines); });
    }
    return false;
}

} // namespace tavlo::CodeLanguageGuesser
