// A side's runs cut into displayed lines. Only a line feed cuts, never the LF of a CR LF pair,
// which is one character: the pieces between line feeds keep their run's kind, an empty piece
// adds nothing but still ends a line, and a text ending with a line feed therefore gives one more,
// empty, line.
#include "TavloPanelUI/Lifts/TextDiff.h"

#include <algorithm>

namespace tavlo {

namespace {

bool shows(TextDiff::Side side, TextDiff::Kind kind)
{
    switch (side) {
    case TextDiff::Side::before:
        return kind != TextDiff::Kind::inserted;
    case TextDiff::Side::after:
        return kind != TextDiff::Kind::removed;
    case TextDiff::Side::both:
        return true;
    }
    return true;
}

// The first line feed that is a character of its own: the LF of a CR LF pair is not one. A pair is
// one token, so it never straddles two runs.
std::size_t lineFeedIn(std::string_view text)
{
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos; feed = text.find('\n', feed + 1)) {
        if (feed == 0 || text[feed - 1] != '\r')
            return feed;
    }
    return std::string_view::npos;
}

TextDiff::Kind markOf(const std::vector<TextDiff::Run>& runs)
{
    const auto holds = [&](TextDiff::Kind kind) {
        return std::any_of(runs.begin(), runs.end(), [&](const TextDiff::Run& run) { return run.kind == kind; });
    };
    if (holds(TextDiff::Kind::inserted))
        return TextDiff::Kind::inserted;
    if (holds(TextDiff::Kind::removed))
        return TextDiff::Kind::removed;
    return TextDiff::Kind::same;
}

} // namespace

std::vector<TextDiff::Line> TextDiff::lines(Side side) const
{
    std::vector<Line> result;
    std::vector<Run> current;
    const auto finishLine = [&] {
        const Kind mark = markOf(current);
        result.push_back({std::move(current), mark});
        current.clear();
    };
    for (const Run& run : runs) {
        if (!shows(side, run.kind))
            continue;
        std::string_view rest = run.text;
        for (;;) {
            const std::size_t feed = lineFeedIn(rest);
            if (const std::string_view piece = rest.substr(0, feed); !piece.empty())
                current.push_back({run.kind, std::string(piece)});
            if (feed == std::string_view::npos)
                break;
            finishLine();
            rest.remove_prefix(feed + 1);
        }
    }
    finishLine();
    return result;
}

} // namespace tavlo
