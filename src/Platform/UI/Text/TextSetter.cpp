// Spanned widths: the pieces of the text within each span, measured one by one.
#include "Platform/UI/Text/TextSetter.h"

#include <algorithm>
#include <functional>
#include <ranges>

namespace tavlo::ui {

// A view into the source's own bytes is placed by its address. Other text goes through linePieces,
// which matches it against the source from anchor_ on.
std::vector<SetPiece> TextSetter::pieces(std::string_view text) const
{
    if (text.empty())
        return {};
    if (source_.spans == nullptr || source_.spans->empty())
        return {SetPiece{0, text.size(), font_, false}};
    std::vector<SetPiece> pieces;
    const char* sourceBegin = source_.text.data();
    const char* sourceEnd = sourceBegin + source_.text.size();
    // std::less_equal orders unrelated pointers too, where a plain <= would give an unspecified
    // result. A copy of a source line lies outside this range even when its bytes are equal.
    if (std::less_equal<>()(sourceBegin, text.data()) && std::less_equal<>()(text.data() + text.size(), sourceEnd)) {
        auto begin = static_cast<std::size_t>(text.data() - sourceBegin);
        addSourcePieces(0, begin, begin + text.size(), pieces);
        return pieces;
    }
    // Text with no place in the source takes font_ as it stands, upright; source_.scale applies to
    // the spans' fonts alone.
    for (const LinePiece& piece : linePieces(text, anchor_, source_.text)) {
        if (piece.sourceBegin)
            addSourcePieces(piece.begin, *piece.sourceBegin, *piece.sourceBegin + piece.end - piece.begin, pieces);
        else
            pieces.push_back({piece.begin, piece.end, font_, false});
    }
    return pieces;
}

double TextSetter::width(std::string_view text) const
{
    if (text.empty())
        return 0;
    if (source_.spans == nullptr || source_.spans->empty())
        return measurer_.advance(text, font_, tracking_);
    double width = 0;
    for (const SetPiece& piece : pieces(text))
        width += measurer_.advance(text.substr(piece.begin, piece.end - piece.begin), piece.font, tracking_);
    return width;
}

std::optional<double> TextSetter::prefixWidth(std::string_view line, std::size_t bytes) const
{
    if (source_.spans != nullptr && !source_.spans->empty())
        return std::nullopt;
    return measurer_.prefixAdvance(line, bytes, font_, tracking_);
}

// Clips the spans to source bytes [sourceBegin, sourceEnd) and shifts them to line offsets. With
// spans [0, 5) and [5, 12), source bytes [3, 8) at lineBegin 0 give the pieces [0, 2) and [2, 5).
void TextSetter::addSourcePieces(std::size_t lineBegin, std::size_t sourceBegin, std::size_t sourceEnd, std::vector<SetPiece>& pieces) const
{
    // The spans cover the source in order: a line's pieces start at the first span ending past
    // it, so a long text's lines do not each walk every span before theirs.
    const std::vector<FontSpan>& spans = *source_.spans;
    auto first = std::partition_point(spans.begin(), spans.end(), [&](const FontSpan& span) { return span.end <= sourceBegin; });
    for (const FontSpan& span : std::ranges::subrange(first, spans.end())) {
        // Stopping here relies on the spans' order, as the binary search above does.
        if (span.begin >= sourceEnd)
            break;
        std::size_t from = std::max(sourceBegin, span.begin);
        std::size_t to = std::min(sourceEnd, span.end);
        // An empty span inside the range gets this far and must not become a piece.
        if (from < to)
            pieces.push_back(
                {lineBegin + from - sourceBegin, lineBegin + to - sourceBegin, scaledFont(span.font, source_.scale), span.italic});
    }
}

} // namespace tavlo::ui
