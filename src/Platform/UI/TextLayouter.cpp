// Greedy line breaking over the break opportunities, then elision of the last line by a search
// over how many characters it keeps, then a search over the font scale.
#include "Platform/UI/TextLayouter.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/LineBreaks.h"
#include "Platform/UI/Placement.h"
#include "Platform/UI/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

constexpr std::string_view ellipsis = "\u2026";
// Widths are sums of measured advances, and a parent that places a text at the width it measured
// may offer it that width back with a rounding error. Text that missed its width by less than this
// still fits, so the second layout matches the first.
constexpr double widthTolerance = 1e-6;
// Below this difference two scales are the same for the eye.
constexpr double scalePrecision = 0.001;

// The line breaks of a text: CR LF, LF, VT, FF, CR, NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR.
constexpr std::string_view lineBreaks[] = {"\r\n", "\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029"};

std::size_t lineBreakLengthAtEnd(std::string_view text)
{
    for (std::string_view lineBreak : lineBreaks) {
        if (text.ends_with(lineBreak))
            return lineBreak.size();
    }
    return 0;
}

std::size_t lineBreakLengthAtStart(std::string_view text)
{
    for (std::string_view lineBreak : lineBreaks) {
        if (text.starts_with(lineBreak))
            return lineBreak.size();
    }
    return 0;
}

std::string_view withoutTrailingBreaks(std::string_view text)
{
    while (std::size_t length = lineBreakLengthAtEnd(text))
        text.remove_suffix(length);
    return text;
}

std::string_view withoutTrailingSpace(std::string_view text)
{
    text = withoutTrailingBreaks(text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
        text = withoutTrailingBreaks(text);
    }
    return text;
}

std::string_view withoutLeadingSpace(std::string_view text)
{
    while (!text.empty()) {
        if (text.front() == ' ' || text.front() == '\t')
            text.remove_prefix(1);
        else if (std::size_t length = lineBreakLengthAtStart(text))
            text.remove_prefix(length);
        else
            break;
    }
    return text;
}

// The text up to its first line break.
std::string_view firstParagraph(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        // Every line break starts with one of these bytes; most text has none of them.
        switch (text[offset]) {
        case '\n':
        case '\v':
        case '\f':
        case '\r':
        case '\xC2':
        case '\xE2':
            if (lineBreakLengthAtStart(text.substr(offset)) > 0)
                return text.substr(0, offset);
            break;
        default:
            break;
        }
    }
    return text;
}

std::string withBreaksAsSpaces(std::string_view text)
{
    std::string flat;
    flat.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        if (std::size_t length = lineBreakLengthAtStart(text.substr(offset))) {
            flat += ' ';
            offset += length;
        } else {
            flat += text[offset++];
        }
    }
    return flat;
}

// The largest k in 0...count for which `fits(k)` holds, where it holds for 0 and for every k below
// one that holds. Doubling first keeps the measured candidates short when little fits.
template <typename Fits>
std::size_t largestFitting(std::size_t count, Fits fits)
{
    std::size_t low = 0;
    std::size_t high = count + 1;
    for (std::size_t k = 1; k <= count; k *= 2) {
        if (!fits(k)) {
            high = k;
            break;
        }
        low = k;
    }
    while (high - low > 1) {
        std::size_t middle = low + (high - low) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

// Measures in one font.
class Setter {
public:
    Setter(const TextMeasurer& measurer, Font font, double tracking) : measurer_(measurer), font_(font), tracking_(tracking) {}

    double width(std::string_view text) const { return text.empty() ? 0 : measurer_.advance(text, font_, tracking_); }
    double lineHeight() const { return measurer_.lineHeight(font_); }

private:
    const TextMeasurer& measurer_;
    Font font_;
    double tracking_;
};

struct LineSpan {
    std::size_t begin;
    // The end of the line's last word: white space after it is not part of the line.
    std::size_t end;
};

// Greedy breaking into lines no wider than `maxWidth`, stopping once there is one line more than
// `limit` (which tells the caller the text goes on).
class LineBreaker {
public:
    LineBreaker(std::string_view text, double maxWidth, std::size_t limit, const Setter& setter)
        : text_(text), maxWidth_(maxWidth), limit_(limit), setter_(setter)
    {
    }

    std::vector<LineSpan> run()
    {
        // Most texts are one short line: those need no search for break opportunities.
        std::string_view visible = withoutTrailingSpace(text_);
        if (!visible.empty() && firstParagraph(visible).size() == visible.size() && fits(setter_.width(visible)))
            return {{0, visible.size()}};
        // Any other text with room for one line is cut short, and its line shows the text from the
        // start cut to fit: where it would have broken does not matter. The second span only says
        // that more follows.
        if (limit_ == 1 && !visible.empty()) {
            std::size_t firstEnd = withoutTrailingSpace(firstParagraph(visible)).size();
            return {{0, firstEnd}, {firstEnd, firstEnd}};
        }
        LineBreakIterator breaks(text_);
        std::size_t segmentBegin = 0;
        while (!full()) {
            auto lineBreak = breaks.next();
            if (!lineBreak)
                break;
            addSegment(segmentBegin, lineBreak->offset);
            if (lineBreak->mandatory && !full())
                closeLine(lineBreak->offset);
            segmentBegin = lineBreak->offset;
        }
        if (lineHasContent_ && !full())
            closeLine(text_.size());
        return std::move(lines_);
    }

private:
    bool full() const { return lines_.size() > limit_; }
    bool fits(double width) const { return width <= maxWidth_ + widthTolerance; }
    bool lineHasWord() const { return line_.end > line_.begin; }

    // A segment runs from one break opportunity to the next: a word and the space after it.
    void addSegment(std::size_t begin, std::size_t end)
    {
        std::string_view segment = text_.substr(begin, end - begin);
        std::string_view word = withoutTrailingSpace(segment);
        std::string_view spaced = withoutTrailingBreaks(segment);
        double wordWidth = setter_.width(word);
        double spaceWidth = spaced.size() == word.size() ? 0 : setter_.width(spaced) - wordWidth;
        if (!word.empty()) {
            if (lineHasWord() && !fits(lineWidth_ + wordWidth))
                closeLine(begin);
            if (!lineHasWord() && !fits(lineWidth_ + wordWidth))
                cutWord(begin, word);
            else
                lineWidth_ += wordWidth;
            line_.end = begin + word.size();
        }
        lineWidth_ += spaceWidth;
        lineHasContent_ = true;
    }

    // A word too wide for a line of its own goes on as many lines as it needs, cut between
    // characters; the last piece stays on the open line.
    void cutWord(std::size_t begin, std::string_view word)
    {
        double pieceWidth = lineWidth_;
        CharacterIterator characters(word);
        while (auto character = characters.next()) {
            double characterWidth = setter_.width(*character);
            std::size_t offset = begin + static_cast<std::size_t>(character->data() - word.data());
            if (pieceWidth > 0 && !fits(pieceWidth + characterWidth)) {
                line_.end = offset;
                closeLine(offset);
                if (full())
                    return;
                pieceWidth = 0;
            }
            pieceWidth += characterWidth;
        }
        lineWidth_ = pieceWidth;
    }

    void closeLine(std::size_t nextBegin)
    {
        lines_.push_back(line_);
        line_ = {nextBegin, nextBegin};
        lineWidth_ = 0;
        lineHasContent_ = false;
    }

    std::string_view text_;
    double maxWidth_;
    std::size_t limit_;
    const Setter& setter_;
    std::vector<LineSpan> lines_;
    LineSpan line_{0, 0};
    double lineWidth_ = 0;
    bool lineHasContent_ = false;
};

// The last line of a text cut short: as much of `rest` (the text from that line's start on) as
// fits `maxWidth` with the ellipsis.
std::string elidedLine(std::string_view rest, std::string_view lineText, double maxWidth, TruncationMode mode, const Setter& setter)
{
    if (std::isinf(maxWidth))
        return std::string(lineText) + std::string(ellipsis);
    // Where not even the ellipsis fits (a stack asking for a text's smallest width), nothing else can.
    if (setter.width(ellipsis) > maxWidth + widthTolerance)
        return std::string(ellipsis);
    std::string shown = mode == TruncationMode::tail ? std::string(firstParagraph(rest)) : withBreaksAsSpaces(rest);
    std::vector<std::size_t> bounds{0};
    CharacterIterator characters(shown);
    while (auto character = characters.next())
        bounds.push_back(static_cast<std::size_t>(character->data() - shown.data()) + character->size());
    std::string_view whole = shown;
    std::size_t count = bounds.size() - 1;
    auto candidate = [&](std::size_t kept) {
        std::string_view head = whole.substr(0, bounds[mode == TruncationMode::middle ? (kept + 1) / 2 : kept]);
        std::string_view tail = whole.substr(bounds[count - (mode == TruncationMode::middle ? kept / 2 : kept)]);
        switch (mode) {
        case TruncationMode::tail:
            return std::string(withoutTrailingSpace(head)) + std::string(ellipsis);
        case TruncationMode::head:
            return std::string(ellipsis) + std::string(withoutLeadingSpace(tail));
        case TruncationMode::middle:
            break;
        }
        return std::string(withoutTrailingSpace(head)) + std::string(ellipsis) + std::string(withoutLeadingSpace(tail));
    };
    std::size_t kept = largestFitting(count, [&](std::size_t k) { return setter.width(candidate(k)) <= maxWidth + widthTolerance; });
    return candidate(kept);
}

std::size_t lineCountLimit(const TextAttributes& attributes, Proposal proposal, double lineHeight)
{
    std::size_t limit = attributes.lineLimit ? static_cast<std::size_t>(std::max(1, *attributes.lineLimit))
                                             : std::numeric_limits<std::size_t>::max();
    if (proposal.height && std::isfinite(*proposal.height)) {
        double fitting = std::floor((*proposal.height + attributes.lineSpacing) / (lineHeight + attributes.lineSpacing) + 1e-9);
        limit = std::min(limit, static_cast<std::size_t>(std::max(1.0, fitting)));
    }
    return limit;
}

double alignmentOffset(TextAlignment alignment, double width, double lineWidth)
{
    switch (alignment) {
    case TextAlignment::leading:
        return alignmentOffset(HorizontalAlignment::leading, width, lineWidth);
    case TextAlignment::center:
        return alignmentOffset(HorizontalAlignment::center, width, lineWidth);
    case TextAlignment::trailing:
        return alignmentOffset(HorizontalAlignment::trailing, width, lineWidth);
    }
    return 0;
}

TextLayout layoutAtScale(std::string_view text, const TextAttributes& attributes, Proposal proposal, const TextMeasurer& measurer,
                         double scale)
{
    Setter setter(measurer, attributes.font.withSize(attributes.font.size * scale), attributes.tracking);
    double lineHeight = setter.lineHeight();
    double maxWidth = proposal.width.value_or(Proposal::infinity);
    std::size_t limit = lineCountLimit(attributes, proposal, lineHeight);
    std::vector<LineSpan> spans = LineBreaker(text, maxWidth, limit, setter).run();

    TextLayout layout;
    layout.scale = scale;
    layout.truncated = spans.size() > limit;
    if (layout.truncated)
        spans.resize(limit);
    std::vector<double> widths;
    for (std::size_t index = 0; index < spans.size(); ++index) {
        const LineSpan& span = spans[index];
        std::string line(text.substr(span.begin, span.end - span.begin));
        if (layout.truncated && index + 1 == spans.size())
            line = elidedLine(text.substr(span.begin), line, maxWidth, attributes.truncationMode, setter);
        widths.push_back(setter.width(line));
        layout.lines.push_back({std::move(line), {}});
    }
    if (layout.lines.empty())
        return layout;

    layout.size.width = *std::max_element(widths.begin(), widths.end());
    double lineStep = lineHeight + attributes.lineSpacing;
    layout.size.height = static_cast<double>(layout.lines.size()) * lineStep - attributes.lineSpacing;
    for (std::size_t index = 0; index < layout.lines.size(); ++index) {
        layout.lines[index].frame = Rect{{alignmentOffset(attributes.alignment, layout.size.width, widths[index]), static_cast<double>(index) * lineStep},
                                         {widths[index], lineHeight}};
    }
    return layout;
}

} // namespace

TextLayout layoutText(std::string_view text, const TextAttributes& attributes, Proposal proposal, const TextMeasurer& measurer)
{
    TextLayout layout = layoutAtScale(text, attributes, proposal, measurer, 1);
    if (!layout.truncated || attributes.minimumScaleFactor >= 1 || attributes.minimumScaleFactor <= 0)
        return layout;
    double low = attributes.minimumScaleFactor;
    layout = layoutAtScale(text, attributes, proposal, measurer, low);
    if (layout.truncated)
        return layout;
    double high = 1;
    while (high - low > scalePrecision) {
        double middle = (low + high) / 2;
        TextLayout candidate = layoutAtScale(text, attributes, proposal, measurer, middle);
        if (candidate.truncated) {
            high = middle;
        } else {
            low = middle;
            layout = std::move(candidate);
        }
    }
    return layout;
}

} // namespace tavlo::ui
