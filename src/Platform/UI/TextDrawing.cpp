// A line shows bytes of the text as they are, except where it was cut short: then it shows the
// start of its own part up to the ellipsis and perhaps the end of the text after it. Runs are
// mapped onto those two stretches, found as the longest prefix the line shares with the text from
// the line's start and the longest suffix it shares with the text's end; the ellipsis itself is
// drawn in the foreground.
#include "Platform/UI/TextDrawing.h"

#include "Platform/UI/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/ForegroundPaint.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Placement.h"
#include "Platform/UI/TextMeasurer.h"
#include "Platform/UI/TextRenderer.h"

#include <algorithm>
#include <cstddef>

namespace tavlo::ui {
namespace {

struct SourceRange {
    std::size_t begin;
    std::size_t end;
    const Color* color;
};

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

// Adds the coloured runs that overlap source bytes [sourceBegin, sourceBegin + length) as ranges
// of the line starting at `lineOffset`.
void addOverlaps(const std::vector<SourceRange>& coloured, std::size_t sourceBegin, std::size_t length, std::size_t lineOffset,
                 std::vector<PaintedRange>& ranges)
{
    for (const SourceRange& run : coloured) {
        std::size_t begin = std::max(run.begin, sourceBegin);
        std::size_t end = std::min(run.end, sourceBegin + length);
        if (begin < end)
            ranges.push_back({lineOffset + begin - sourceBegin, lineOffset + end - sourceBegin, *run.color});
    }
}

std::vector<PaintedRange> paintedRanges(const TextLine& line, std::string_view text, const std::vector<SourceRange>& coloured)
{
    std::vector<PaintedRange> ranges;
    if (coloured.empty())
        return ranges;
    std::string_view shown = line.text;
    std::size_t prefix = commonPrefix(shown, text.substr(std::min(line.sourceBegin, text.size())));
    addOverlaps(coloured, line.sourceBegin, prefix, 0, ranges);
    if (prefix < shown.size()) {
        std::size_t suffix = std::min(commonSuffix(shown.substr(prefix), text), text.size());
        addOverlaps(coloured, text.size() - suffix, suffix, shown.size() - suffix, ranges);
    }
    return ranges;
}

} // namespace

void drawTextLayout(const TextLayout& layout, std::string_view text, const std::vector<TextRun>& runs, const Element& element,
                    DisplayListBuilder& builder)
{
    const EnvironmentValues& environment = element.environment;
    const Rect& frame = element.frame;
    Font font = environment[env::font];
    font = font.withSize(font.size * layout.scale);
    double tracking = environment[env::tracking];
    LayoutDirection direction = layoutDirectionOf(element);
    double ascent = builder.measurer().ascent(font);
    double descent = builder.measurer().descent(font);

    std::vector<SourceRange> coloured;
    std::size_t offset = 0;
    for (const TextRun& run : runs) {
        if (run.color)
            coloured.push_back({offset, offset + run.text.size(), &*run.color});
        offset += run.text.size();
    }

    std::vector<TextItem> lines;
    RenderedText rendered{.truncated = layout.truncated};
    Paint paint = foregroundPaint(environment, frame);
    for (const TextLine& line : layout.lines) {
        double x = mirroredX(frame, line.frame.minX(), line.frame.width(), direction);
        double baseline = frame.minY() + line.frame.minY() + (line.frame.height() - ascent - descent) / 2 + ascent;
        lines.push_back(TextItem{line.text, font, tracking, {x, baseline}, line.frame.width(), ascent, descent, paint,
                                 paintedRanges(line, text, coloured)});
        rendered.lines.push_back({{x - frame.minX(), baseline - frame.minY()}, line.frame.width(), ascent, descent});
    }
    if (const auto& renderer = environment[env::textRenderer]) {
        GraphicsContext context(builder, environment, frame);
        renderer->drawBeforeLines(rendered, context);
    }
    for (TextItem& line : lines)
        builder.add(std::move(line));
}

} // namespace tavlo::ui
