// Text layout at a font scale, and the search for the largest scale at which a text fits.
#include "Platform/UI/Text/TextLayouter.h"

#include "Platform/UI/Text/Elision.h"
#include "Platform/UI/Text/LineBreaker.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/Text/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

// Below this difference two scales are the same for the eye.
constexpr double scalePrecision = 0.001;

// The most lines the text may take: the smaller of its line limit and what the offered height
// holds, and at least 1 either way. Without a limit or a finite height the result stays at the
// largest size_t, which no line count exceeds.
std::size_t lineCountLimit(const TextAttributes& attributes, Proposal proposal, double lineHeight)
{
    std::size_t limit =
        attributes.lineLimit ? static_cast<std::size_t>(std::max(1, *attributes.lineLimit)) : std::numeric_limits<std::size_t>::max();
    if (proposal.height && std::isfinite(*proposal.height)) {
        // n lines need n * lineHeight + (n - 1) * lineSpacing, so adding one spacing to the height
        // makes the division exact. With lines of 20, spacing 4 and height 68 it is 72 / 24 = 3
        // lines. The tiny addend keeps a quotient that rounding left just under a whole number
        // from losing a line.
        double fitting = std::floor((*proposal.height + attributes.lineSpacing) / (lineHeight + attributes.lineSpacing) + 1e-9);
        limit = std::min(limit, static_cast<std::size_t>(std::max(1.0, fitting)));
    }
    return limit;
}

// Translates to HorizontalAlignment and hands over to the overload for that type; it does not call
// itself.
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

// One complete layout attempt. Only fonts take the scale: tracking and line spacing are used as
// the attributes give them. Because the line height shrinks with the font, the line limit is
// worked out anew for each scale, and a smaller scale can gain both characters per line and lines.
TextLayout layoutAtScale(std::string_view text, const TextAttributes& attributes, Proposal proposal, const TextMeasurer& measurer,
                         const std::vector<FontSpan>* fontSpans, double scale)
{
    TextSetter setter(measurer, scaledFont(attributes.font, scale), attributes.tracking, SpannedSource{text, fontSpans, scale});
    double lineHeight = setter.lineHeight();
    double maxWidth = proposal.width.value_or(Proposal::infinity);
    std::size_t limit = lineCountLimit(attributes, proposal, lineHeight);
    std::vector<LineSpan> spans = LineBreaker(text, maxWidth, limit, setter).run();

    TextLayout layout;
    layout.scale = scale;
    // Truncation shows only as more spans than the limit, so the breaker has to return at least
    // one span beyond it when text is left over. The surplus is dropped once the flag is set.
    layout.truncated = spans.size() > limit;
    if (layout.truncated)
        spans.resize(limit);
    std::vector<double> widths;
    for (std::size_t index = 0; index < spans.size(); ++index) {
        const LineSpan& span = spans[index];
        std::string line(text.substr(span.begin, span.end - span.begin));
        // The last kept line is elided from all the text that follows its start, not just from its
        // own span, since what the ellipsis replaces lies beyond it.
        if (layout.truncated && index + 1 == spans.size())
            line = elidedLine(text.substr(span.begin), line, maxWidth, attributes.truncationMode, setter.anchoredAt(span.begin));
        // Measured after eliding, so the width includes the ellipsis, and before the string is
        // moved into the layout.
        widths.push_back(setter.anchoredAt(span.begin).width(line));
        layout.lines.push_back({std::move(line), span.begin, {}});
    }
    // An empty text keeps its zero lines; max_element below would otherwise dereference the end of
    // an empty vector.
    if (layout.lines.empty())
        return layout;

    layout.size.width = *std::max_element(widths.begin(), widths.end());
    double lineStep = lineHeight + attributes.lineSpacing;
    // The last line has no spacing after it: three lines of 20 with spacing 4 give 3 * 24 - 4 =
    // 68, the same sum the line limit is based on.
    layout.size.height = static_cast<double>(layout.lines.size()) * lineStep - attributes.lineSpacing;
    for (std::size_t index = 0; index < layout.lines.size(); ++index) {
        layout.lines[index].frame =
            Rect{{alignmentOffset(attributes.alignment, layout.size.width, widths[index]), static_cast<double>(index) * lineStep},
                 {widths[index], lineHeight}};
    }
    return layout;
}

} // namespace

TextLayout layoutText(std::string_view text, const TextAttributes& attributes, Proposal proposal, const TextMeasurer& measurer,
                      const std::vector<FontSpan>* fontSpans)
{
    TextLayout layout = layoutAtScale(text, attributes, proposal, measurer, fontSpans, 1);
    // A factor of 1 or more leaves nothing to shrink, and one of 0 or less counts as no shrinking
    // at all.
    if (!layout.truncated || attributes.minimumScaleFactor >= 1 || attributes.minimumScaleFactor <= 0)
        return layout;
    double low = attributes.minimumScaleFactor;
    // The minimum is tried before searching: if the text is cut short even there, no scale between
    // can help, and that layout is the answer.
    layout = layoutAtScale(text, attributes, proposal, measurer, fontSpans, low);
    if (layout.truncated)
        return layout;
    double high = 1;
    // Throughout the search the text fits at `low`, is cut short at `high`, and `layout` is the
    // one made at `low`. From a minimum of 0.5 the gap halves nine times, to about 0.00098, so
    // nine more layouts are made. The result always fits and lies within the precision of the
    // scale where fitting ends.
    while (high - low > scalePrecision) {
        double middle = (low + high) / 2;
        TextLayout candidate = layoutAtScale(text, attributes, proposal, measurer, fontSpans, middle);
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
