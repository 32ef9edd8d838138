// Shadows, surfaces, borders, selection rings and the prominent tint, read from what a small view
// draws: its display list, in root coordinates.
#include "DesignTesting.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloDesign/TavloSurfaceShape.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

using testing::atScale;
using ui::DisplayList;
using Place = std::function<ui::View(ui::View)>;

// The expected geometry below is worked out from this size: half the height gives the capsule
// radius of 30, and rings are outset from its 100 by 60 frame. Changing it means reworking those
// numbers.
const ui::Size box{100, 60};

// Draws one fill and no stroke, so in the border and ring tests each stroke counted comes from the
// modifier under test.
ui::View plain()
{
    return ui::Rectangle().fill(ui::Color{0.5, 0.5, 0.5, 1}).frame(ui::FixedFrame{box.width, box.height});
}

// The appearance is applied outside the view, because modifiers read it from the environment
// around them. Applied inside, it would not reach them.
ui::View dark(const ui::View& view)
{
    return view.modifier(tavloAppearance(TavloAppearance::dark));
}

// Raises the contrast only and leaves the colour scheme as it is, unlike the combined dark
// appearance with increased contrast, which sets both.
ui::View forcedContrast(const ui::View& view)
{
    return view.modifier(tavloIncreasedContrast(true));
}

// The shadows cast, outermost first: the second layer wraps the first.
std::vector<ui::Shadow> shadows(const DisplayList& list)
{
    std::vector<ui::Shadow> found;
    // Layers also exist for other effects, so those without a shadow are skipped. A clear shadow
    // is still a shadow and is kept, which lets the tests tell "cast but invisible" from "not
    // cast".
    for (const ui::LayerItem* layer : list.all<ui::LayerItem>()) {
        if (layer->shadow)
            found.push_back(*layer->shadow);
    }
    return found;
}

// Turns a token's layer into what the view draws: the token holds a blur, the drawn shadow a
// radius of half that, so a blur of 2 becomes a radius of 1. Tokens have no sideways offset, hence
// the fixed 0.
ui::Shadow shadowOf(const TavloShadow::Layer& layer)
{
    return {layer.color.color(), layer.blur / 2, 0, layer.y};
}

// What an unused layer casts: no colour, no radius and no offset. All four values have to match,
// so a transparent shadow that kept its blur would fail the comparison.
const ui::Shadow clear{ui::Color{0, 0, 0, 0}, 0, 0, 0};

ui::Path roundedRect(ui::Rect rect, double radius)
{
    ui::Path path;
    path.addRoundedRect(rect, radius);
    return path;
}

// The number of shadows stays at two whatever the token and appearance; a layer that is not wanted
// turns clear instead of being left out. The second layer of a token comes first in each expected
// list, since it is the outer one.
TEST(TavloShadowModifier, AlwaysCastsTwoShadowsForTheAppearance)
{
    // These two are written out as numbers, not read from the token, so a change to the token's
    // values is noticed here.
    const ui::Shadow e1Upper{ui::Color{0, 0, 0, 0.06}, 1, 0, 1};
    const ui::Shadow e1Lower{ui::Color{0, 0, 0, 0.04}, 0.25, 0, 0};
    struct Case {
        const char* name;
        // The cases keep only a reference, so the token accessors have to return objects that
        // outlive the vector.
        const TavloShadow& token;
        Place place;
        std::vector<ui::Shadow> outermostFirst;
    };
    // Under increased contrast e1 keeps its shadows and e2 loses them, in the light and the dark
    // scheme alike. The e1 dark case shows the other reason for a clear shadow: a token with a
    // single layer for that appearance.
    const std::vector<Case> cases{
        {"e1 light: both layers", TavloShadow::e1(), {}, {e1Lower, e1Upper}},
        {"e1 dark: one layer and a clear one", TavloShadow::e1(), dark, {clear, ui::Shadow{ui::Color{0, 0, 0, 0.3}, 1, 0, 1}}},
        {"e1 keeps its layers under increased contrast", TavloShadow::e1(), forcedContrast, {e1Lower, e1Upper}},
        {"e2 gives way under increased contrast", TavloShadow::e2(), forcedContrast, {clear, clear}},
        {"e2 dark under increased contrast",
         TavloShadow::e2(),
         [](ui::View v) { return v.modifier(tavloAppearance(TavloAppearance::increasedContrastDark)); },
         {clear, clear}},
        {"panel light", TavloShadow::panel(), {}, {shadowOf(TavloShadow::panel().light[1]), shadowOf(TavloShadow::panel().light[0])}},
        {"e0 casts two clear shadows", TavloShadow::e0(), dark, {clear, clear}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ui::View view = plain().modifier(tavloShadow(test.token));
        // An empty place means the view is used as it is. It has to be tested first, because
        // calling an empty std::function throws.
        EXPECT_EQ(shadows(testing::drawnList(test.place ? test.place(view) : view, box)), test.outermostFirst);
    }
}

// An inset shrinks the rectangle on all sides and takes the same amount off the radius, which
// keeps the corners on one centre: radius 12 with inset 4 gives radius 8 in a 92 by 32 rectangle.
TEST(TavloSurfaceShape, InsetKeepsCornersConcentricAndNeverNegative)
{
    const ui::Rect frame{{0, 0}, {100, 40}};
    EXPECT_EQ(TavloSurfaceShape({12, 4}).path(frame), roundedRect({{4, 4}, {92, 32}}, 8));
    // An inset of 20 uses up the whole height of 40, and 12 less 20 would be -8. The radius has to
    // stop at 0.
    EXPECT_EQ(TavloSurfaceShape({12, 20}).path(frame), roundedRect({{20, 20}, {60, 0}}, 0));
    // Insets add up in the shape and are applied only when a path is made, so 2 and then 3 equal a
    // single inset of 5.
    const TavloSurfaceShape twice = TavloSurfaceShape::rounded(12).inset(2).inset(3);
    EXPECT_EQ(twice, (TavloSurfaceShape{12, 5}));
    // A capsule stores no radius, so there is nothing to subtract from. The radius is taken from
    // the inset rectangle when the path is made: a height of 28 gives 14.
    const TavloSurfaceShape capsule = TavloSurfaceShape::capsule().inset(6);
    EXPECT_FALSE(capsule.cornerRadius);
    EXPECT_EQ(capsule.path(frame), roundedRect({{6, 6}, {88, 28}}, 14)) << "a capsule of the inset rectangle";
}

// Without a width the border is one device pixel, or a full point under increased contrast. A
// width of 2 stays 2 in both cases. The stroke lies wholly inside the frame, so a line of 2 points
// has its middle at 1.
TEST(TavloBorderModifier, HairlineFollowsScaleAndContrastAGivenWidthDoesNot)
{
    struct Case {
        const char* name;
        std::optional<double> width;
        double scale;
        bool increased;
        double drawn;
    };
    const std::vector<Case> cases{
        {"hairline at 1x", std::nullopt, 1, false, 1},
        {"hairline at 2x is one device pixel", std::nullopt, 2, false, 0.5},
        {"hairline under increased contrast is a point", std::nullopt, 2, true, 1},
        {"width 2 at 2x", 2, 2, false, 2},
        {"width 2 under increased contrast", 2, 2, true, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The contrast is set outside the border, so that the border finds it in its environment.
        const ui::View view =
            plain().modifier(tavloBorder(TavloColor::lineCard(), 6, test.width)).modifier(tavloIncreasedContrast(test.increased));
        const DisplayList list = testing::drawnList(view, box, atScale(test.scale));
        ASSERT_EQ(list.all<ui::StrokeItem>().size(), 1u);
        const ui::StrokeItem& stroke = *list.all<ui::StrokeItem>().front();
        EXPECT_EQ(stroke.style.lineWidth, test.drawn);
        // Inside the edge: the outline runs half a line in from the frame.
        EXPECT_EQ(stroke.path.bounds().minX(), test.drawn / 2);
    }
}

// The contrast-only border is absent by default and appears with increased contrast; the dashed
// border is there in both and becomes solid.
TEST(TavloBorderModifier, ContrastOnlyAndDashedBordersChangeWithContrast)
{
    const TavloTheme light(TavloAppearance::light);
    const TavloTheme increased(TavloAppearance::increasedContrastLight);

    EXPECT_TRUE(testing::drawnList(plain().modifier(tavloIncreasedContrastBorder(8)), box).all<ui::StrokeItem>().empty());
    // Drawn at 2x on purpose: a width of 1 then shows a full point, where a device pixel would be
    // 0.5.
    const DisplayList contrast = testing::drawnList(forcedContrast(plain().modifier(tavloIncreasedContrastBorder(8))), box, atScale(2));
    ASSERT_EQ(contrast.all<ui::StrokeItem>().size(), 1u);
    EXPECT_EQ(contrast.all<ui::StrokeItem>().front()->style.lineWidth, 1);
    EXPECT_EQ(contrast.all<ui::StrokeItem>().front()->paint, ui::Paint(TavloColor::lineCard().color(increased)));

    const DisplayList dashed = testing::drawnList(plain().modifier(tavloDashedBorder(8)), box);
    ASSERT_EQ(dashed.all<ui::StrokeItem>().size(), 1u);
    // The whole style is compared, so a changed cap or join would fail as well as a changed width
    // or dash.
    EXPECT_EQ(dashed.all<ui::StrokeItem>().front()->style, (ui::StrokeStyle{.lineWidth = 1, .dash = {4, 3}}));
    EXPECT_EQ(dashed.all<ui::StrokeItem>().front()->paint, ui::Paint(TavloColor::lineDashed().color(light)));
    const DisplayList solid = testing::drawnList(forcedContrast(plain().modifier(tavloDashedBorder(8))), box);
    EXPECT_EQ(solid.all<ui::StrokeItem>().front()->style, (ui::StrokeStyle{.lineWidth = 1}));
}

// Hovering changes the fill and moves the shadow from e1 to e2, while the outline stays the same.
// An empty view is used as content, so the fills and strokes all belong to the card.
TEST(TavloCardSurfaceModifier, HoverSwapsFillAndShadowAndOnlyDarkHasTheTopHighlight)
{
    const TavloTheme light(TavloAppearance::light);
    const auto fillOf = [](const DisplayList& list) { return list.all<ui::FillItem>().front()->paint; };

    const DisplayList resting = testing::drawnList(ui::View().modifier(tavloCardSurface(10, false)), box);
    const DisplayList hovered = testing::drawnList(ui::View().modifier(tavloCardSurface(10, true)), box);
    EXPECT_EQ(fillOf(resting), ui::Paint(TavloColor::surfaceCard().color(light)));
    EXPECT_EQ(fillOf(hovered), ui::Paint(TavloColor::surfaceCardHover().color(light)));
    EXPECT_EQ(shadows(resting), (std::vector<ui::Shadow>{shadowOf(TavloShadow::e1().light[1]), shadowOf(TavloShadow::e1().light[0])}));
    // In the light appearance e2 has one layer, so the outer of the two shadows is clear. Here e1
    // has two, which is why the resting card shows both.
    EXPECT_EQ(shadows(hovered), (std::vector<ui::Shadow>{clear, shadowOf(TavloShadow::e2().light[0])}));
    ASSERT_EQ(resting.all<ui::StrokeItem>().size(), 1u);
    EXPECT_EQ(resting.all<ui::StrokeItem>().front()->paint, hovered.all<ui::StrokeItem>().front()->paint);

    // A hovered card under increased contrast loses its lift and keeps its outline.
    const DisplayList hoveredContrast = testing::drawnList(forcedContrast(ui::View().modifier(tavloCardSurface(10, true))), box);
    EXPECT_EQ(shadows(hoveredContrast), (std::vector<ui::Shadow>{clear, clear}));
    // The outline has to survive here, because with both shadows clear it is what still marks the
    // card's edge.
    EXPECT_EQ(hoveredContrast.all<ui::StrokeItem>().size(), 1u);

    struct Case {
        TavloAppearance appearance;
        double cornerRadius;
        std::size_t strokes;
    };
    // The second stroke is the highlight along the top. It appears in the dark appearance and goes
    // away again in the dark one with increased contrast, so it depends on the exact appearance
    // and not on the scheme alone.
    for (const Case& test :
         {Case{TavloAppearance::light, 10, 1}, Case{TavloAppearance::dark, 10, 2}, Case{TavloAppearance::increasedContrastDark, 10, 1}}) {
        SCOPED_TRACE(static_cast<int>(test.appearance));
        const DisplayList list = testing::drawnList(
            ui::View().modifier(tavloCardSurface(test.cornerRadius, false)).modifier(tavloAppearance(test.appearance)), box, atScale(2));
        EXPECT_EQ(list.all<ui::StrokeItem>().size(), test.strokes);
    }
    const DisplayList highlighted = testing::drawnList(dark(ui::View().modifier(tavloCardSurface(10, false))), box, atScale(2));
    // The highlight is drawn after the outline, so it is the last stroke in the list. At 2x it is
    // one device pixel, 0.5 points.
    const ui::StrokeItem& highlight = *highlighted.all<ui::StrokeItem>().back();
    EXPECT_EQ(highlight.style.lineWidth, 0.5);
    EXPECT_EQ(highlight.paint, ui::Paint(TavloColor::lineCardTopHighlight().color(TavloTheme(TavloAppearance::dark))));
    EXPECT_EQ(highlighted.all<ui::MaskItem>().size(), 1u) << "cut off at the height of the corner radius";
}

// Content of 200 by 200 is framed to the smaller box, and a frame alone does not clip. The one
// clip item therefore comes from the card, and the raised surface, given the same content, leaves
// it to overflow.
TEST(TavloCardSurfaceModifier, ClipsItsContentToTheCardButARaisedSurfaceDoesNot)
{
    const ui::View large = ui::Rectangle().fill(ui::Color{1, 0, 0, 1}).frame(ui::FixedFrame{200, 200});
    EXPECT_EQ(testing::drawnList(large.frame(ui::FixedFrame{box.width, box.height}).modifier(tavloCardSurface(10, false)), box)
                  .all<ui::ClipItem>()
                  .size(),
              1u);
    EXPECT_TRUE(testing::drawnList(large.frame(ui::FixedFrame{box.width, box.height}).modifier(tavloRaisedSurface(10)), box)
                    .all<ui::ClipItem>()
                    .empty());
}

// Under increased contrast both shadows turn clear and an outline takes their place, so the
// capsule is marked off by one or the other.
TEST(TavloRaisedSurfaceModifier, CapsuleIsOutlinedInsteadOfLiftedUnderIncreasedContrast)
{
    const DisplayList lifted = testing::drawnList(plain().modifier(tavloRaisedCapsule()), box);
    EXPECT_TRUE(lifted.all<ui::StrokeItem>().empty());
    EXPECT_EQ(shadows(lifted), (std::vector<ui::Shadow>{clear, shadowOf(TavloShadow::e2().light[0])}));
    // The plate lies behind the content and so is the first fill. Half the box's height of 60
    // gives the radius of 30.
    EXPECT_EQ(lifted.all<ui::FillItem>().front()->path, roundedRect({{0, 0}, box}, 30)) << "a capsule plate";

    const DisplayList outlined = testing::drawnList(forcedContrast(plain().modifier(tavloRaisedCapsule())), box, atScale(2));
    EXPECT_EQ(shadows(outlined), (std::vector<ui::Shadow>{clear, clear}));
    ASSERT_EQ(outlined.all<ui::StrokeItem>().size(), 1u);
    EXPECT_EQ(outlined.all<ui::StrokeItem>().front()->style.lineWidth, 1);
    // The line is one point wide and lies inside the edge, so its path is inset by 0.5 on each
    // side: 99 by 59, with the radius down from 30 to 29.5.
    EXPECT_EQ(outlined.all<ui::StrokeItem>().front()->path, roundedRect({{0.5, 0.5}, {99, 59}}, 29.5)) << "following the capsule";
}

TEST(TavloSelectionRingModifier, RingAndContrastLineGeometryPerStateAndContrast)
{
    const TavloTheme light(TavloAppearance::light);
    // The ring of a view of corner radius 12 padded out by `outset`, with the corners concentric.
    const auto ring = [](double outset) {
        // The ring lies outside the view, so its origin is negative and both sides grow by twice
        // the outset. For an outset of 3.25 that is 106.5 by 66.5 with a radius of 15.25.
        return roundedRect({{-outset, -outset}, {box.width + 2 * outset, box.height + 2 * outset}}, 12 + outset);
    };
    // One expected stroke, with the outset measured from the view's edge to the middle of the
    // line, not to its inner or outer side.
    struct Line {
        double width;
        double outset;
        ui::Color color;
    };
    struct Case {
        const char* name;
        TavloSelectionState state;
        TavloStroke::Token token;
        bool increased;
        double scale;
        std::vector<Line> lines;
    };
    const ui::Color accent = TavloColor::accent().color(light);
    const ui::Color contrastLine = TavloColor::ringContrastLine().color(light);
    const ui::Color contrastLineIC = TavloColor::ringContrastLine().color(TavloTheme(TavloAppearance::increasedContrastLight));
    const ui::Color accentIC = TavloColor::accent().color(TavloTheme(TavloAppearance::increasedContrastLight));
    const ui::Color multi = TavloColor::accent().opacity(0.55).color(light);
    // The contrast line covers the inner rim of the ring. At 2x the selected ring spans 3.25 less
    // and plus 1.25, that is 2 to 4.5, and the line spans 2 to 2.5. At 1x the line is a point wide
    // and spans 2 to 3, so its middle moves to 2.5 while the ring stays. Under increased contrast
    // a selected view spans 1.5 to 5 whichever ring was passed, but a multi-selected one keeps the
    // passed ring, spanning 3 to 6.
    const std::vector<Case> cases{
        {"selected at 2x",
         TavloSelectionState::selected,
         TavloStroke::selectionRing(),
         false,
         2,
         {{2.5, 3.25, accent}, {0.5, 2.25, contrastLine}}},
        {"selected at 1x",
         TavloSelectionState::selected,
         TavloStroke::selectionRing(),
         false,
         1,
         {{2.5, 3.25, accent}, {1, 2.5, contrastLine}}},
        {"selected under increased contrast ignores the peek ring",
         TavloSelectionState::selected,
         TavloStroke::selectionRingPeek(),
         true,
         2,
         {{3.5, 3.25, accentIC}, {0.5, 1.75, contrastLineIC}}},
        {"multi-selected keeps the passed ring",
         TavloSelectionState::multiSelected,
         TavloStroke::selectionRingPeek(),
         true,
         2,
         {{3, 4.5, TavloColor::accent().opacity(0.55).color(TavloTheme(TavloAppearance::increasedContrastLight))},
          {0.5, 3.25, contrastLineIC}}},
        {"multi-selected",
         TavloSelectionState::multiSelected,
         TavloStroke::selectionRing(),
         false,
         2,
         {{2.5, 3.25, multi}, {0.5, 2.25, contrastLine}}},
        {"inactive has no contrast line",
         TavloSelectionState::inactive,
         TavloStroke::selectionRing(),
         false,
         2,
         {{2.5, 3.25, TavloColor::textTertiary().color(light)}}},
        {"none draws nothing", TavloSelectionState::none, TavloStroke::selectionRing(), true, 2, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const ui::View view =
            plain().modifier(tavloSelectionRing(test.state, 12, test.token)).modifier(tavloIncreasedContrast(test.increased));
        const DisplayList list = testing::drawnList(view, box, atScale(test.scale));
        const auto strokes = list.all<ui::StrokeItem>();
        // The count is asserted first, since the loop indexes both lists. For the state none both
        // are empty and the loop does not run.
        ASSERT_EQ(strokes.size(), test.lines.size());
        // The ring comes first and the contrast line second; the other way round the ring would
        // cover the line.
        for (std::size_t index = 0; index < strokes.size(); ++index) {
            EXPECT_EQ(strokes[index]->style, (ui::StrokeStyle{.lineWidth = test.lines[index].width}));
            EXPECT_EQ(strokes[index]->path, ring(test.lines[index].outset));
            EXPECT_EQ(strokes[index]->paint, ui::Paint(test.lines[index].color));
        }
    }
}

// One accent in every window: under a desktop whose accent is orange, the selection ring, a
// selected query chip's outline and its fill, and the order badge's outline are all drawn in it.
TEST(TavloSelectionRingModifier, TheRingTheChipAndTheBadgeTakeTheDesktopsAccent)
{
    const ui::Color orange{1, 0.5, 0, 1};
    // The theme is given the same orange as the environment below, because the tint is derived
    // from the accent and has to be worked out for that accent to be comparable.
    const TavloTheme orangeLight(TavloAppearance::light, false, TavloRGBA::from(orange));
    const auto strokesUnder = [&](const ui::View& view) {
        std::vector<ui::Paint> paints;
        // The accent is set only in the environment around the view, so a part that took a fixed
        // accent would not show up as orange.
        const DisplayList list = testing::drawnList(view.environment(ui::env::accentColor, orange), box, atScale(2));
        for (const ui::StrokeItem* stroke : list.all<ui::StrokeItem>())
            paints.push_back(stroke->paint);
        // Strokes and fills go into one list because the chip shows the accent in two ways: plain
        // in its outline and as a tint in its fill.
        for (const ui::FillItem* fill : list.all<ui::FillItem>())
            paints.push_back(fill->paint);
        return paints;
    };
    const auto has = [](const std::vector<ui::Paint>& paints, const ui::Color& color) {
        // The colours are compared exactly, so a blend or an opacity applied to the orange does
        // not count as a match.
        return std::ranges::find(paints, ui::Paint(color)) != paints.end();
    };
    EXPECT_TRUE(
        has(strokesUnder(plain().modifier(tavloSelectionRing(TavloSelectionState::selected, 12, TavloStroke::selectionRing()))), orange))
        << "the selection ring";
    TavloChip chip{.label = "code", .keyPart = "type:", .variant = TavloChip::Variant::query(22), .isSelected = true};
    const std::vector<ui::Paint> chipPaints = strokesUnder(ui::View(chip));
    EXPECT_TRUE(has(chipPaints, orange)) << "the selected chip's outline";
    EXPECT_TRUE(has(chipPaints, TavloColor::accentTintSelection().color(orangeLight))) << "the selected chip's tint";
    EXPECT_TRUE(has(strokesUnder(ui::View(TavloOrderBadge{.position = 2, .diameter = 18})), orange)) << "the order badge";
}

// The tint is set when the accent matches the brand colour and is left unset otherwise. The value
// set is the control fill worked out for that accent, not the accent itself.
TEST(TavloProminentButtonTintModifier, TintsOnlyABrandAccent)
{
    const auto tintUnder = [](std::optional<TavloRGBA> accent) {
        // The plus turns the lambda, which captures nothing, into a plain function pointer.
        return testing::readInTree(
            +[](ui::Context& context) { return context.environment(ui::env::tint); },
            [accent](ui::View probe) { return probe.modifier(tavloProminentButtonTint()).modifier(tavloAccent(accent)); });
    };
    const TavloRGBA darkBrand = TavloColor::brand().reference(TavloAppearance::dark);
    const TavloTheme lightWithBrand(ui::ColorScheme::light, ui::ColorSchemeContrast::standard, false, darkBrand);
    EXPECT_EQ(tintUnder(darkBrand), TavloColor::accentControlFill().color(lightWithBrand)) << "the dark brand while the scheme is light";
    // Opacity has no part in recognising the brand, so a brand colour at 0.3 still gets a tint. It
    // is carried into the theme, though, and the expected fill is worked out with it.
    EXPECT_EQ(tintUnder(darkBrand.withAlpha(0.3)),
              TavloColor::accentControlFill().color(
                  TavloTheme(ui::ColorScheme::light, ui::ColorSchemeContrast::standard, false, darkBrand.withAlpha(0.3))));
    // A difference of 0.01 in red alone, about two and a half steps of 255, is enough for the
    // colour no longer to count as the brand.
    EXPECT_EQ(tintUnder(TavloRGBA{darkBrand.red - 0.01, darkBrand.green, darkBrand.blue, 1}), std::nullopt);
    EXPECT_EQ(tintUnder(std::nullopt), std::nullopt) << "the reference accent is no brand colour";
}

} // namespace
} // namespace tavlo
