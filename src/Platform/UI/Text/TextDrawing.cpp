// A line shows bytes of the text as they are, except where it was cut short: then it shows the
// start of its own part up to the ellipsis and perhaps the end of the text after it
// (`linePieces`). Runs are mapped onto those stretches; the ellipsis itself is drawn in the
// foreground. A link without a colour of its own takes the tint, else the accent colour.
#include "Platform/UI/Text/TextDrawing.h"

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/ForegroundPaint.h"
#include "Platform/UI/Drawing/GraphicsContext.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/Text/TextMeasurer.h"
#include "Platform/UI/Text/TextRenderer.h"
#include "Platform/UI/Text/TextSelection.h"
#include "Platform/UI/Text/TextSetter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tavlo::ui {
namespace {

// The slant of emphasis: the faces have no italics, so emphasis is the upright face obliqued by
// about 12 degrees, as font renderers synthesise it.
constexpr double italicSlant = 0.21;
// Selected text shows through the accent colour laid under it.
constexpr double selectionOpacity = 0.3;

// A stretch of a line, by byte offsets into the line, with the run attributes it shows.
struct LineStretch {
    std::size_t begin;
    std::size_t end;
    const AttributedText::Attributes* attributes;
};

// The stretches of the line that show the source's bytes [begin, end), each with `attributes`.
void addStretches(const TextLine& line, std::string_view source, std::size_t begin, std::size_t end,
                  const AttributedText::Attributes* attributes, std::vector<LineStretch>& stretches)
{
    for (const LinePiece& piece : linePieces(line.text, line.sourceBegin, source)) {
        if (!piece.sourceBegin)
            continue;
        std::size_t sourceEnd = *piece.sourceBegin + piece.end - piece.begin;
        std::size_t from = std::max(begin, *piece.sourceBegin);
        std::size_t to = std::min(end, sourceEnd);
        if (from < to)
            stretches.push_back({piece.begin + from - *piece.sourceBegin, piece.begin + to - *piece.sourceBegin, attributes});
    }
}

// Where each run of the text starts, in bytes, and the text's size after the last.
std::vector<std::size_t> runStarts(const AttributedText& text)
{
    std::vector<std::size_t> starts{0};
    for (const AttributedText::Run& run : text.runs)
        starts.push_back(starts.back() + run.length);
    return starts;
}

// The line's stretches in the order they are drawn: by piece, and within a piece by run. Only the
// runs a piece overlaps are visited, so the lines of a long text with many runs cost each their own.
std::vector<LineStretch> stretchesOf(const TextLine& line, const AttributedText& text, const std::vector<std::size_t>& starts)
{
    std::vector<LineStretch> stretches;
    for (const LinePiece& piece : linePieces(line.text, line.sourceBegin, text.text)) {
        if (!piece.sourceBegin)
            continue;
        const std::size_t sourceEnd = *piece.sourceBegin + piece.end - piece.begin;
        auto run = std::upper_bound(starts.begin() + 1, starts.end(), *piece.sourceBegin);
        for (; run != starts.end() && *std::prev(run) < sourceEnd; ++run) {
            const std::size_t from = std::max(*std::prev(run), *piece.sourceBegin);
            const std::size_t to = std::min(*run, sourceEnd);
            if (from < to)
                stretches.push_back({piece.begin + from - *piece.sourceBegin, piece.begin + to - *piece.sourceBegin,
                                     &text.runs[static_cast<std::size_t>(run - starts.begin()) - 1].attributes});
        }
    }
    return stretches;
}

std::optional<Color> colourOf(const AttributedText::Attributes& attributes, const EnvironmentValues& environment)
{
    if (attributes.foreground)
        return attributes.foreground;
    if (attributes.link)
        return accentOf(environment[env::tint], environment[env::accentColor]);
    return std::nullopt;
}

// One piece of a line placed on the baseline.
struct PlacedPiece {
    SetPiece piece;
    double x;
    double width;
};

// The x of a byte offset of the line, from the piece that holds it.
double xAt(const std::vector<PlacedPiece>& placed, std::string_view line, std::size_t offset, const TextMeasurer& measurer, double tracking)
{
    for (const PlacedPiece& item : placed) {
        if (offset < item.piece.begin || offset > item.piece.end)
            continue;
        if (offset == item.piece.end)
            return item.x + item.width;
        std::string_view before = line.substr(item.piece.begin, offset - item.piece.begin);
        return item.x + (before.empty() ? 0 : measurer.advance(before, item.piece.font, tracking));
    }
    return placed.empty() ? 0 : placed.back().x + placed.back().width;
}

void fillRect(DisplayListBuilder& builder, Rect rect, Paint paint)
{
    Path path;
    path.addRect(rect);
    builder.add(FillItem{std::move(path), std::move(paint)});
}

struct LineGeometry {
    double baseline;
    double top;
    double height;
    double ascent;
    double descent;
    double fontSize;
};

struct LineDrawing {
    const std::vector<LineStretch>& stretches;
    const std::vector<PlacedPiece>& placed;
    std::string_view line;
    LineGeometry geometry;
    const Paint& foreground;
    const EnvironmentValues& environment;
    const TextMeasurer& measurer;
    double tracking;

    double x(std::size_t offset) const { return xAt(placed, line, offset, measurer, tracking); }

    Paint paintOf(const AttributedText::Attributes& attributes) const
    {
        if (std::optional<Color> colour = colourOf(attributes, environment))
            return *colour;
        return foreground;
    }

    void drawSelection(DisplayListBuilder& builder, const std::vector<LineStretch>& selected, Color colour) const
    {
        for (const LineStretch& stretch : selected)
            fillRect(builder, {{x(stretch.begin), geometry.top}, {x(stretch.end) - x(stretch.begin), geometry.height}}, colour);
    }

    void drawBackgrounds(DisplayListBuilder& builder) const
    {
        for (const LineStretch& stretch : stretches) {
            if (stretch.attributes->background)
                fillRect(builder, {{x(stretch.begin), geometry.top}, {x(stretch.end) - x(stretch.begin), geometry.height}},
                         *stretch.attributes->background);
        }
    }

    void drawLines(DisplayListBuilder& builder) const
    {
        double thickness = std::max(1.0, geometry.fontSize / 14);
        for (const LineStretch& stretch : stretches) {
            const AttributedText::Attributes& attributes = *stretch.attributes;
            const bool struck = attributes.strikethrough || attributes.intents.strikethrough;
            // A stretch's ends are measured only for a line drawn along it: an end inside a piece
            // (where an elided line's ellipsis follows its text) is a line of its own to shape.
            if (attributes.underline == AttributedText::Underline::none && !struck)
                continue;
            double left = x(stretch.begin);
            double width = x(stretch.end) - left;
            if (attributes.underline != AttributedText::Underline::none) {
                double weight = attributes.underline == AttributedText::Underline::thick ? 2 * thickness : thickness;
                double y = geometry.baseline + std::max(thickness, geometry.descent * 0.4);
                fillRect(builder, {{left, y}, {width, weight}},
                         attributes.underlineColor ? Paint(*attributes.underlineColor) : paintOf(attributes));
            }
            if (struck) {
                double y = geometry.baseline - geometry.ascent * 0.3 - thickness / 2;
                fillRect(builder, {{left, y}, {width, thickness}}, paintOf(attributes));
            }
        }
    }
};

// The coloured stretches that fall in a piece, as ranges of the piece's own text.
std::vector<PaintedRange> rangesIn(const SetPiece& piece, const std::vector<LineStretch>& stretches, const EnvironmentValues& environment)
{
    std::vector<PaintedRange> ranges;
    for (const LineStretch& stretch : stretches) {
        std::optional<Color> colour = colourOf(*stretch.attributes, environment);
        std::size_t from = std::max(stretch.begin, piece.begin);
        std::size_t to = std::min(stretch.end, piece.end);
        if (colour && from < to)
            ranges.push_back({from - piece.begin, to - piece.begin, *colour});
    }
    return ranges;
}

} // namespace

void drawTextLayout(const TextLayout& layout, const AttributedText& text, const std::vector<FontSpan>& spans, const Element& element,
                    DisplayListBuilder& builder, const std::optional<TextRange>& selection)
{
    const EnvironmentValues& environment = element.environment;
    const Rect& frame = element.frame;
    const TextMeasurer& measurer = builder.measurer();
    Font font = scaledFont(environment[env::font], layout.scale);
    double tracking = environment[env::tracking];
    LayoutDirection direction = layoutDirectionOf(element);
    double ascent = measurer.ascent(font);
    double descent = measurer.descent(font);
    TextSetter setter(measurer, font, tracking, SpannedSource{text.text, &spans, layout.scale});

    struct DrawnLine {
        std::vector<TextItem> items;
        std::vector<bool> italic;
        std::vector<LineStretch> stretches;
        std::vector<PlacedPiece> placed;
        LineGeometry geometry;
        const TextLine* line;
    };
    std::vector<DrawnLine> lines;
    const std::vector<std::size_t> starts = runStarts(text);
    RenderedText rendered{.truncated = layout.truncated};
    Paint paint = foregroundPaint(environment, frame);
    for (const TextLine& line : layout.lines) {
        double x = mirroredX(frame, line.frame.minX(), line.frame.width(), direction);
        double top = frame.minY() + line.frame.minY();
        double baseline = frame.minY() + lineBaseline(line, ascent, descent);
        DrawnLine drawn{.stretches = stretchesOf(line, text, starts),
                        .geometry = {baseline, top, line.frame.height(), ascent, descent, font.size},
                        .line = &line};
        double pieceX = x;
        for (const SetPiece& piece : setter.anchoredAt(line.sourceBegin).pieces(line.text)) {
            std::string pieceText = line.text.substr(piece.begin, piece.end - piece.begin);
            bool whole = piece.begin == 0 && piece.end == line.text.size();
            double width = whole ? line.frame.width() : measurer.advance(pieceText, piece.font, tracking);
            drawn.items.push_back(TextItem{std::move(pieceText),
                                           piece.font,
                                           tracking,
                                           {pieceX, baseline},
                                           width,
                                           measurer.ascent(piece.font),
                                           measurer.descent(piece.font),
                                           paint,
                                           rangesIn(piece, drawn.stretches, environment)});
            drawn.italic.push_back(piece.italic);
            drawn.placed.push_back({piece, pieceX, width});
            pieceX += width;
        }
        rendered.lines.push_back({{x - frame.minX(), baseline - frame.minY()}, line.frame.width(), ascent, descent});
        lines.push_back(std::move(drawn));
    }
    if (const auto& renderer = environment[env::textRenderer]) {
        GraphicsContext context(builder, environment, frame);
        renderer->drawBeforeLines(rendered, context);
    }
    for (DrawnLine& drawn : lines) {
        LineDrawing decorations{drawn.stretches, drawn.placed, drawn.line->text, drawn.geometry, paint, environment, measurer, tracking};
        decorations.drawBackgrounds(builder);
        if (selection && !selection->isEmpty()) {
            std::vector<LineStretch> selected;
            addStretches(*drawn.line, text.text, selection->begin, selection->end, nullptr, selected);
            Color colour = accentOf(environment[env::tint], environment[env::accentColor]);
            colour.alpha = selectionOpacity;
            decorations.drawSelection(builder, selected, colour);
        }
        for (std::size_t index = 0; index < drawn.items.size(); ++index) {
            if (!drawn.italic[index]) {
                builder.add(std::move(drawn.items[index]));
                continue;
            }
            Point origin = drawn.items[index].origin;
            builder.begin(TransformItem{AffineTransform{1, 0, -italicSlant, 1, 0, 0}.about(origin)});
            builder.add(std::move(drawn.items[index]));
            builder.end();
        }
        decorations.drawLines(builder);
    }
}

} // namespace tavlo::ui
