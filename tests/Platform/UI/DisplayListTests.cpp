// What laid-out views draw: painting order, shapes inside their edges, styles resolved from the
// environment they are drawn in, groups for clips, layers and transforms, text lines with their
// coloured runs and the text renderer hook, symbols from the catalogue, and canvases.
#include "LayoutTesting.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/GraphicsContext.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TextRenderer.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

constexpr Color red{1, 0, 0, 1};
constexpr Color green{0, 1, 0, 1};
constexpr Color blue{0, 0, 1, 1};

// A style that is one colour in light schemes and another in dark ones, as design tokens are.
struct SchemeColor {
    Color light;
    Color dark;

    Color resolve(const EnvironmentValues& environment) const { return environment[env::colorScheme] == ColorScheme::dark ? dark : light; }
    bool operator==(const SchemeColor&) const = default;
};

// The kinds of the items in order, as one string ("fill stroke text").
std::string kinds(const DisplayList& list)
{
    static constexpr const char* names[] = {"fill", "stroke", "text", "symbol", "image", "clip", "transform", "layer", "mask", "end"};
    std::string text;
    for (const DisplayItem& item : list.items)
        text += (text.empty() ? "" : " ") + std::string(names[item.index()]);
    return text;
}

Color colorOf(const Paint& paint)
{
    return std::get<Color>(paint);
}

TEST(DisplayList, DrawsBackgroundsBehindAndOverlaysInFrontInStackOrder)
{
    View view = HStack({Rectangle().fill(red), Rectangle().fill(green)})
                    .background(Rectangle().fill(blue))
                    .overlay(Rectangle().fill(Color{0, 0, 0, 0.5}));
    DisplayList list = drawn(view.frame(FixedFrame{40, 10}), {});
    ASSERT_EQ(kinds(list), "fill fill fill fill");
    auto fills = list.all<FillItem>();
    EXPECT_EQ(colorOf(fills[0]->paint), blue);
    EXPECT_EQ(colorOf(fills[1]->paint), red);
    EXPECT_EQ(colorOf(fills[2]->paint), green);
    EXPECT_EQ(colorOf(fills[3]->paint).alpha, 0.5);
    EXPECT_EQ(fills[2]->path.bounds(), (Rect{{24, 0}, {16, 10}}));
}

TEST(DisplayList, StrokesABorderInsideTheEdgeAndAPlainStrokeAcrossIt)
{
    DisplayList border = drawn(RoundedRectangle(10).strokeBorder(red, 2).frame(FixedFrame{40, 20}), {});
    EXPECT_EQ(border.all<StrokeItem>().front()->path.bounds(), (Rect{{1, 1}, {38, 18}}));
    EXPECT_EQ(border.all<StrokeItem>().front()->style.lineWidth, 2);
    DisplayList stroke = drawn(Capsule().stroke(red, StrokeStyle{.lineWidth = 2, .dash = {4, 3}}).frame(FixedFrame{40, 20}), {});
    EXPECT_EQ(stroke.all<StrokeItem>().front()->path.bounds(), (Rect{{0, 0}, {40, 20}}));
    EXPECT_EQ(stroke.all<StrokeItem>().front()->style.dash, (std::vector<double>{4, 3}));
}

TEST(DisplayList, ResolvesStylesFromTheEnvironmentTheyAreDrawnIn)
{
    SchemeColor ink{red, blue};
    View view = HStack({Circle().fill(ink), Rectangle()}).foregroundStyle(ink).frame(FixedFrame{20, 10});
    DisplayList light = drawn(view, {});
    DisplayList dark = drawn(view, {}, EnvironmentValues().with(env::colorScheme, ColorScheme::dark));
    EXPECT_EQ(colorOf(light.all<FillItem>()[0]->paint), red);
    EXPECT_EQ(colorOf(light.all<FillItem>()[1]->paint), red);
    EXPECT_EQ(colorOf(dark.all<FillItem>()[0]->paint), blue);
    EXPECT_EQ(colorOf(dark.all<FillItem>()[1]->paint), blue);
    // Without a foreground style, text and shapes take the label colour of the scheme.
    EXPECT_EQ(colorOf(drawn(Rectangle(), {10, 10}).all<FillItem>()[0]->paint), primaryLabelColor(ColorScheme::light));

    // Gradients are placed in the frame of the shape they paint.
    DisplayList gradient = drawn(Rectangle()
                                     .fill(LinearGradient{evenlySpaced({red, blue}), UnitPoint::leading(), UnitPoint::trailing()})
                                     .frame(FixedFrame{40, 10})
                                     .padding(EdgeInsets{.leading = 10}),
                                 {});
    const auto& linear = std::get<LinearPaint>(gradient.all<FillItem>()[0]->paint);
    EXPECT_EQ(linear.start, (Point{10, 5}));
    EXPECT_EQ(linear.end, (Point{50, 5}));
}

TEST(DisplayList, OpacityShadowClipAndTransformOpenGroupsOnlyWhereTheyChangeSomething)
{
    View square = Rectangle().fill(red).frame(FixedFrame{20, 20});
    EXPECT_EQ(kinds(drawn(square.opacity(1), {})), "fill");
    EXPECT_EQ(kinds(drawn(square.opacity(0), {})), "");
    DisplayList faded = drawn(square.opacity(0.5), {});
    EXPECT_EQ(kinds(faded), "layer fill end");
    EXPECT_EQ(faded.all<LayerItem>()[0]->opacity, 0.5);

    // Two shadows nest: the second shadows the first and the view together.
    DisplayList shadowed = drawn(square.shadow(Color{0, 0, 0, 0.1}, 1, 0, 1).shadow(Color{0, 0, 0, 0.2}, 6, 0, 4), {});
    EXPECT_EQ(kinds(shadowed), "layer layer fill end end");
    EXPECT_EQ(shadowed.all<LayerItem>()[0]->shadow, (Shadow{{0, 0, 0, 0.2}, 6, 0, 4}));
    EXPECT_EQ(shadowed.all<LayerItem>()[1]->shadow, (Shadow{{0, 0, 0, 0.1}, 1, 0, 1}));

    EXPECT_EQ(kinds(drawn(square.clipShape(Circle()), {})), "clip fill end");
    EXPECT_EQ(kinds(drawn(square.mask(Rectangle().frame(FixedFrame{20, 5}), Alignment::top), {})), "layer fill mask fill end");

    // Turning about the centre leaves the centre where it was and turns clockwise on screen.
    DisplayList turned = drawn(square.padding(10).rotationEffect(std::numbers::pi / 2), {});
    const AffineTransform& transform = turned.all<TransformItem>()[0]->transform;
    Point centre = transform.apply({20, 20});
    EXPECT_NEAR(centre.x, 20, 1e-9);
    EXPECT_NEAR(centre.y, 20, 1e-9);
    Point right = transform.apply({30, 20});
    EXPECT_NEAR(right.x, 20, 1e-9);
    EXPECT_NEAR(right.y, 30, 1e-9);
}

TEST(DisplayList, TextLinesSitOnBaselinesWithTheirRunsPainted)
{
    DisplayList list = drawn(Text("one two").testTag("text"), {charactersWide(4), std::nullopt});
    auto lines = list.all<TextItem>();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0]->text, "one");
    EXPECT_EQ(lines[1]->text, "two");
    // The fixed-advance measurer's ascent and descent fill the line: the baseline is 0.8 of it down.
    EXPECT_NEAR(lines[0]->origin.y, 0.8 * defaultLineHeight, 1e-9);
    EXPECT_NEAR(lines[1]->origin.y, 1.8 * defaultLineHeight, 1e-9);

    // Runs with colours of their own become painted ranges of the lines that show them; a line cut
    // in the middle shows the start of its text and the end of the text after the ellipsis.
    std::vector<TextRun> runs{{"red", red}, {" plain middle of a long text ", std::nullopt}, {"blue", blue}};
    DisplayList cut = drawn(Text(runs).lineLimit(1).truncationMode(TruncationMode::middle), {charactersWide(12), std::nullopt});
    const TextItem& line = *cut.all<TextItem>()[0];
    EXPECT_EQ(line.text, "red pl…blue");
    ASSERT_EQ(line.ranges.size(), 2U);
    EXPECT_EQ(line.ranges[0].begin, 0U);
    EXPECT_EQ(line.ranges[0].end, 3U);
    EXPECT_EQ(colorOf(line.ranges[0].paint), red);
    EXPECT_EQ(line.ranges[1].begin, line.text.size() - 4);
    EXPECT_EQ(line.ranges[1].end, line.text.size());
    EXPECT_EQ(colorOf(line.ranges[1].paint), blue);
}

// A renderer that marks every text it is called for with a fill of its lines' extent.
class MarkingRenderer final : public TextRenderer {
public:
    mutable std::vector<RenderedText> seen;

    void drawBeforeLines(const RenderedText& text, GraphicsContext& context) const override
    {
        seen.push_back(text);
        Path mark;
        for (const RenderedLine& line : text.lines)
            mark.addRect({{line.origin.x, line.origin.y - line.ascent}, {line.width, line.ascent + line.descent}});
        context.fill(mark, red);
    }
};

TEST(DisplayList, TheTextRendererSeesEachTextAndDrawsBeforeItsLines)
{
    auto renderer = std::make_shared<MarkingRenderer>();
    View view = VStack({.alignment = HorizontalAlignment::leading}, {Text("fits"), Text("cut short here").lineLimit(1)})
                    .padding(5)
                    .environment(env::textRenderer, std::shared_ptr<const TextRenderer>(renderer));
    DisplayList list = drawn(view, {charactersWide(6) + 10, std::nullopt});
    ASSERT_EQ(renderer->seen.size(), 2U);
    EXPECT_FALSE(renderer->seen[0].truncated);
    EXPECT_TRUE(renderer->seen[1].truncated);
    EXPECT_EQ(renderer->seen[1].lines.size(), 1U);
    EXPECT_EQ(kinds(list), "fill text fill text");
    // The renderer draws in the text's own coordinates.
    EXPECT_EQ(list.all<FillItem>()[0]->path.bounds().origin, (Point{5, 5}));
}

TEST(DisplayList, SymbolsComeFromTheCatalogueAndUnknownNamesDrawABoxLoggedOnce)
{
    testing::CapturedLog log;
    DisplayList list = drawn(HStack({Symbol("pin.circle.fill", 10), Symbol("text.alignleft", 10), Symbol("no.such.symbol.in.a.list", 10),
                                     Symbol("no.such.symbol.in.a.list", 10)}),
                             {});
    auto symbols = list.all<SymbolItem>();
    ASSERT_EQ(symbols.size(), 2U);
    EXPECT_EQ(symbols[0]->glyph.decoration, SymbolDecoration::filledCircle);
    EXPECT_EQ(symbols[0]->frame.size, (Size{12, 12}));
    EXPECT_FALSE(symbols[1]->mirrored);
    auto boxes = list.all<StrokeItem>();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_FALSE(boxes[0]->style.dash.empty());
    std::vector<std::string> messages = log.messages("ui");
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find("no.such.symbol.in.a.list"), std::string::npos);

    // Glyphs that face a direction flip in right-to-left layouts; others do not.
    DisplayList mirrored = drawn(HStack({Symbol("text.alignleft", 10), Symbol("doc.on.doc", 10)}), {},
                                 EnvironmentValues().with(env::layoutDirection, LayoutDirection::rightToLeft));
    EXPECT_TRUE(mirrored.all<SymbolItem>()[0]->mirrored);
    EXPECT_FALSE(mirrored.all<SymbolItem>()[1]->mirrored);
    // Without a size a symbol takes the environment's font size.
    EXPECT_EQ(drawn(Symbol("pin").font(Font::system(20)), {}).all<SymbolItem>()[0]->frame.size, (Size{24, 24}));
}

TEST(DisplayList, CanvasesDrawInTheirOwnCoordinatesClippedToTheirFrame)
{
    View canvas = Canvas([](GraphicsContext& context, Size size) {
        Path diagonal;
        diagonal.moveTo({0, 0});
        diagonal.lineTo({size.width * 2, size.height * 2});
        context.stroke(diagonal, red, 1);
    });
    DisplayList list = drawn(canvas.frame(FixedFrame{30, 10}).padding(5), {});
    EXPECT_EQ(kinds(list), "clip stroke end");
    EXPECT_EQ(list.all<ClipItem>()[0]->path.bounds(), (Rect{{5, 5}, {30, 10}}));
    EXPECT_EQ(list.all<StrokeItem>()[0]->path.bounds(), (Rect{{5, 5}, {60, 20}}));
}

} // namespace
} // namespace tavlo::ui
