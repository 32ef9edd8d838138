// The type badge from what it draws: sizes, symbols, the colour wheel and swatches.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloContrast.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloDesign/TavloTypeColor.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Symbol.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Kind = TavloSymbol::Kind;
using Size = TavloTypeBadge::Size;

// Draws badges into a display list and checks the items in it: the background square, the symbol,
// the colour swatch with its checkerboard, and the outline. Expected paints come from the same
// colour tokens the design system offers, resolved for the appearance under test, so the tests
// hold the choice of token and not its value. Items are told apart by paint order, the background
// or swatch fills being read from the front of the list. The last test reads the accessibility
// tree instead of the drawing.
ui::DisplayList drawn(const TavloTypeBadge& badge, ui::EnvironmentValues environment = {})
{
    return testing::drawnList(ui::View(badge), {40, 40}, std::move(environment));
}

// The appearance is applied as a modifier around the badge, while the display scale is handed in
// with the environment. The scale matters where a line is measured in device pixels.
ui::DisplayList drawnIn(const TavloTypeBadge& badge, TavloAppearance appearance, double scale = 1)
{
    return testing::drawnList(ui::View(badge).modifier(tavloAppearance(appearance)), {40, 40},
                              ui::EnvironmentValues().with(ui::env::displayScale, scale));
}

ui::Paint fillOf(const TavloColorToken& token, TavloAppearance appearance = TavloAppearance::light)
{
    return token.reference(appearance).color();
}

TEST(TavloTypeBadge, FixedSizesAtEveryTextScale)
{
    struct Case {
        Size size;
        double dimension;
        double cornerRadius;
        double symbolPointSize;
    };
    // The expected numbers depend on the badge's size alone; the inner loop repeats them under
    // three text scales to show that the scale has no influence.
    for (const Case& test :
         {Case{Size::regular, 18, 5, 10}, Case{Size::small, 16, 4, 9}, Case{Size::mini, 14, 4, 8}, Case{Size::large, 36, 8, 18}}) {
        for (TavloTextScale scale : {TavloTextScale::small, TavloTextScale::medium, TavloTextScale::largest}) {
            SCOPED_TRACE(test.dimension);
            // The drawing area is exactly as large as the badge should be, so its square is
            // expected to start at the origin and can be compared as a whole path.
            const ui::View badge = ui::View(TavloTypeBadge{Kind::plainText, test.size}).modifier(tavloTextScale(scale)).fixedSize();
            const ui::DisplayList list = testing::drawnList(badge, {test.dimension, test.dimension});
            ui::Path square;
            square.addRoundedRect({{0, 0}, {test.dimension, test.dimension}}, test.cornerRadius);
            EXPECT_EQ(list.all<ui::FillItem>().front()->path, square);
            const ui::SymbolItem& symbol = *list.all<ui::SymbolItem>().front();
            EXPECT_EQ(symbol.name, "text.alignleft");
            EXPECT_DOUBLE_EQ(symbol.frame.width(), test.symbolPointSize * ui::symbolEmPerPoint);
            // Twice the left margin plus the width equals the badge's side only when both margins
            // are equal. A symbol 10 wide in a badge of 18 would need to start at 4: 2 × 4 + 10 =
            // 18.
            EXPECT_DOUBLE_EQ(symbol.frame.minX() * 2 + symbol.frame.width(), test.dimension) << "centred";
            EXPECT_EQ(symbol.paint, fillOf(TavloSymbol::family(Kind::plainText).ink));
        }
    }
    const ui::DisplayList rightToLeft =
        drawn(TavloTypeBadge{Kind::plainText}, ui::EnvironmentValues().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    // The name itself changes with the layout direction, from left-aligned to right-aligned lines,
    // so the symbol is swapped and not just placed differently.
    EXPECT_EQ(rightToLeft.all<ui::SymbolItem>().front()->name, "text.alignright");
}

TEST(TavloTypeBadge, ColourKindWithoutAClipColourShowsTheWheelOfItsScheme)
{
    for (TavloAppearance appearance : {TavloAppearance::light, TavloAppearance::increasedContrastDark}) {
        SCOPED_TRACE(static_cast<int>(appearance));
        const ui::DisplayList list = drawnIn(TavloTypeBadge{Kind::color}, appearance);
        const auto& wheel = std::get<ui::AngularPaint>(list.all<ui::SymbolItem>().front()->paint);
        // The stops come in a light and a dark set only, so the dark appearance with increased
        // contrast is expected to use the dark set.
        const auto& stops =
            appearance == TavloAppearance::light ? TavloTypeColor::spectrumStops().light : TavloTypeColor::spectrumStops().dark;
        // The fifth stop repeats the first colour, so the sweep ends on the colour it began with
        // and shows no seam. The size is asserted first because the lines below index up to 4.
        ASSERT_EQ(wheel.stops.size(), 5u);
        EXPECT_EQ(wheel.stops[1].color, stops[1].color());
        EXPECT_EQ(wheel.stops[4].color, stops[0].color()) << "closing the wheel";
        EXPECT_EQ(wheel.startAngle, 0);
        EXPECT_EQ(list.all<ui::FillItem>().front()->paint, fillOf(TavloTypeColor::spectrum().fill, appearance));
        // The outline belongs to swatches; a colour badge without a clip colour has none.
        EXPECT_TRUE(list.all<ui::StrokeItem>().empty());
    }
}

TEST(TavloTypeBadge, SwatchesOfOpaqueTranslucentAndClearColours)
{
    const auto fills = [](const ui::DisplayList& list) {
        std::vector<ui::Paint> paints;
        for (const ui::FillItem* fill : list.all<ui::FillItem>())
            paints.push_back(fill->paint);
        return paints;
    };
    const TavloRGBA white = TavloRGBA::hex(0xFFFFFF);
    const TavloRGBA black = TavloRGBA::hex(0x000000);

    // Opaque: the colour alone, outlined with one device pixel, the label contrasting with it.
    const ui::DisplayList opaque = drawnIn(TavloTypeBadge{Kind::color, Size::regular, white}, TavloAppearance::light, 2);
    EXPECT_EQ(fills(opaque), std::vector<ui::Paint>{white.color()});
    ASSERT_EQ(opaque.all<ui::StrokeItem>().size(), 1u);
    // At a display scale of 2 one device pixel is 1 / 2 = 0.5 points.
    EXPECT_EQ(opaque.all<ui::StrokeItem>().front()->style.lineWidth, 0.5);
    EXPECT_EQ(opaque.all<ui::StrokeItem>().front()->paint, fillOf(TavloColor::lineCard()));
    EXPECT_EQ(opaque.all<ui::SymbolItem>().front()->paint, fillOf(TavloColor::contentLabelDark()));
    // Black is the opposite case, asking for the light label, and at a scale of 1 the line is a
    // whole point wide.
    const ui::DisplayList dark = drawnIn(TavloTypeBadge{Kind::color, Size::regular, black}, TavloAppearance::increasedContrastLight, 1);
    EXPECT_EQ(dark.all<ui::SymbolItem>().front()->paint, fillOf(TavloColor::contentLabelLight(), TavloAppearance::increasedContrastLight));
    EXPECT_EQ(dark.all<ui::StrokeItem>().front()->style.lineWidth, 1) << "one device pixel, whatever the contrast";

    // Translucent: over the checkerboard, squares of the size's own side.
    for (const auto& [size, square] : {std::pair{Size::regular, 4.5}, std::pair{Size::large, 9.0}}) {
        const ui::DisplayList half = drawnIn(TavloTypeBadge{Kind::color, size, black.withAlpha(0.5)}, TavloAppearance::light);
        const std::vector<ui::Paint> paints = fills(half);
        // Three fills in this order: the light ground, the dark squares over it, then the
        // translucent colour on top. In another order the checkerboard would cover the colour or
        // lose its dark squares.
        ASSERT_EQ(paints.size(), 3u);
        EXPECT_EQ(paints[0], fillOf(TavloColor::checkerLight()));
        EXPECT_EQ(paints[1], fillOf(TavloColor::checkerDark()));
        EXPECT_EQ(paints[2], ui::Paint(black.withAlpha(0.5).color()));
        const ui::Path& darkSquares = half.all<ui::FillItem>()[1]->path;
        // The path's first point lies one side in from the corner, so the top left square stays
        // light. The sides are a quarter of the badge, 18 / 4 = 4.5 and 36 / 4 = 9, which puts
        // four squares across at either size.
        EXPECT_EQ(darkSquares.points()[0], (ui::Point{square, 0}));
    }

    // Clear: only the checkerboard shows, the label chosen for the light checker square itself.
    const ui::DisplayList clear = drawnIn(TavloTypeBadge{Kind::color, Size::regular, TavloRGBA::clear}, TavloAppearance::dark);
    // A clear colour is still painted as the third fill, so the count is the same as for a
    // translucent one.
    EXPECT_EQ(fills(clear).size(), 3u);
    const TavloRGBA checker = TavloColor::checkerLight().reference(TavloAppearance::dark);
    // The expected label follows from the checker colour of the dark appearance through the
    // contrast rule, so this holds for either outcome if the token's colour is changed.
    const TavloColorToken& expected =
        TavloContrast::prefersDarkLabel(checker) ? TavloColor::contentLabelDark() : TavloColor::contentLabelLight();
    EXPECT_EQ(clear.all<ui::SymbolItem>().front()->paint, fillOf(expected, TavloAppearance::dark));
}

TEST(TavloTypeBadge, TheLabelIsJudgedOverTheLightCheckerSquare)
{
    // Black at 0.2 over the light square reads light, so the label is dark, although the same
    // colour over the dark square (or alone) would ask for a light label.
    const TavloRGBA shade = TavloRGBA::hex(0x000000, 0.2);
    // Black at 0.2 leaves 0.8 of what lies beneath: a channel of 200 in the square would become
    // 160. The label is judged on that mixed colour.
    EXPECT_EQ(TavloTypeBadge::swatchLabel(shade, TavloAppearance::light), TavloColor::contentLabelDark());
    EXPECT_FALSE(TavloContrast::prefersDarkLabel(TavloRGBA::hex(0x000000)));
}

TEST(TavloTypeBadge, AClipColourOnAnotherKindChangesNothingAndNothingIsSpoken)
{
    // Comparing the full dumps covers every item drawn, so a clip colour that leaked into any part
    // of a link badge would show.
    EXPECT_EQ(drawn(TavloTypeBadge{Kind::link, Size::regular, TavloRGBA::hex(0xFF0000)}).dump(), drawn(TavloTypeBadge{Kind::link}).dump());

    for (const TavloTypeBadge& badge :
         {TavloTypeBadge{Kind::link}, TavloTypeBadge{Kind::color, Size::large, TavloRGBA::hex(0xFF0000, 0.5)}}) {
        // Declared before the tree that is given them, so both are destroyed after it.
        ManualExecutor executor;
        const ui::FixedAdvanceMeasurer measurer;
        // The label is put on from outside on purpose: even then the badge must not appear among
        // the accessibility children.
        ui::ViewTree tree(ui::View(badge).accessibilityLabel("badge"), executor, measurer);
        tree.layout({40, 40});
        EXPECT_TRUE(tree.accessibility().children.empty());
    }
}

} // namespace
} // namespace tavlo
