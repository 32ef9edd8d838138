// Spans by merging runs, pieces by the longest common prefix and suffix.
#include "Platform/UI/Text/TextRunFonts.h"

#include "Platform/UI/Text/AttributedText.h"

#include <algorithm>

namespace tavlo::ui {
namespace {

// Semibold and bold both go to bold, so strong text still stands out when its font is semibold
// already; other weights go to semibold.
Font::Weight strongerWeight(Font::Weight weight)
{
    return weight == Font::Weight::semibold || weight == Font::Weight::bold ? Font::Weight::bold : Font::Weight::semibold;
}

// The intents are applied on top of whichever font was chosen, the run's own or `base`. The range
// stays 0 to 0 for the caller to fill in.
FontSpan spanOf(const AttributedText::Attributes& attributes, const Font& base)
{
    FontSpan span{.font = attributes.font.value_or(base), .italic = attributes.intents.emphasis};
    if (attributes.intents.strong)
        span.font.weight = strongerWeight(span.font.weight);
    if (attributes.intents.code)
        span.font.design = Font::Design::monospaced;
    return span;
}

// Counts equal bytes, stopping at the end of the shorter text.
std::size_t commonPrefix(std::string_view left, std::string_view right)
{
    auto [leftEnd, rightEnd] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
    return static_cast<std::size_t>(leftEnd - left.begin());
}

std::size_t commonSuffix(std::string_view left, std::string_view right)
{
    auto [leftEnd, rightEnd] = std::mismatch(left.rbegin(), left.rend(), right.rbegin(), right.rend());
    return static_cast<std::size_t>(leftEnd - left.rbegin());
}

} // namespace

std::vector<FontSpan> fontSpansOf(const AttributedText& text, const Font& base)
{
    std::vector<FontSpan> spans;
    // The check covers all runs before any span is made, because one differing run means the whole
    // text needs spans, the plain runs included.
    bool plain = std::all_of(text.runs.begin(), text.runs.end(), [&](const AttributedText::Run& run) {
        FontSpan span = spanOf(run.attributes, base);
        return span.font == base && !span.italic;
    });
    if (plain)
        return spans;
    std::size_t offset = 0;
    for (const AttributedText::Run& run : text.runs) {
        FontSpan span = spanOf(run.attributes, base);
        span.begin = offset;
        // `offset` moves on by the run's length within the assignment, so the next run begins
        // where this one ends and the spans leave no gaps. Runs of 5, 3 and 4 bytes, the first two
        // set alike, become the spans 0-8 and 8-12.
        span.end = offset += run.length;
        if (!spans.empty() && spans.back().font == span.font && spans.back().italic == span.italic)
            spans.back().end = span.end;
        else
            spans.push_back(span);
    }
    return spans;
}

Font scaledFont(const Font& font, double scale)
{
    return font.withSize(font.size * scale);
}

// For the source "Hello wonderful world" shown as "Hello…world" from offset 0, the prefix is 5
// bytes and the suffix 5. The pieces are 0-5 from source 0, 5-8 (the three bytes of the ellipsis)
// from nowhere, and 8-13 from source 21 - 5 = 16.
std::vector<LinePiece> linePieces(std::string_view shown, std::size_t lineBegin, std::string_view source)
{
    std::vector<LinePiece> pieces;
    // The clamp matters because substr throws when it starts past the end.
    std::size_t prefix = commonPrefix(shown, source.substr(std::min(lineBegin, source.size())));
    if (prefix > 0)
        pieces.push_back({0, prefix, lineBegin});
    // A line shown whole ends here as a single piece; an empty one gives no pieces.
    if (prefix == shown.size())
        return pieces;
    // Only what the prefix left over is compared with the source's end, so no byte of the line
    // lands in two pieces.
    std::size_t suffix = std::min(commonSuffix(shown.substr(prefix), source), source.size());
    if (shown.size() - suffix > prefix)
        pieces.push_back({prefix, shown.size() - suffix, std::nullopt});
    if (suffix > 0)
        pieces.push_back({shown.size() - suffix, shown.size(), source.size() - suffix});
    return pieces;
}

} // namespace tavlo::ui
