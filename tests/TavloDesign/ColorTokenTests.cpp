// The colour table, token resolution and derived tokens.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tavlo {
namespace {

// Compares the colour table's tokens with literal colours. Tokens are resolved directly from a
// theme or an appearance, through a probe component in a view tree, and from the fill a laid-out
// shape puts in its display list. Derived tokens, made with opacity() or opaque(), are also
// checked for their name and for what they keep of the original's source and flag. The tests share
// no state, so they can run in any order.
constexpr TavloRGBA rgb(std::uint32_t hex, double alpha = 1)
{
    // The alpha stays apart from the hex digits: rgb(0xFF0000, 0.55) is red at 55 percent, and
    // leaving the alpha out gives an opaque colour.
    return TavloRGBA::hex(hex, alpha);
}

TEST(TavloColor, TableHoldsFiftyThreeUniquelyNamedTokens)
{
    const std::vector<TavloColorToken>& all = TavloColor::all();
    // Stops the test on a wrong count, since front() and back() below need a table that is not
    // empty. A token added to the table changes this number, and one added at either end changes
    // the names below too.
    ASSERT_EQ(all.size(), 53U);
    EXPECT_EQ(all.front().name, "accent");
    EXPECT_EQ(all.back().name, "diffAddedInk");
    std::set<std::string> names;
    // insert() reports false for a name already in the set, so the second of two equal names fails
    // and is printed.
    for (const TavloColorToken& token : all)
        EXPECT_TRUE(names.insert(token.name).second) << token.name;
    EXPECT_EQ(TavloColor::textPrimary().description(), "textPrimary");
}

TEST(TavloColorToken, OpaqueUnderReduceTransparencyOnlyWhereMarked)
{
    // The theme's second argument is the reduce-transparency setting: with it the card's alpha
    // goes from 0.94 to 1 while its white stays.
    const TavloColorToken& card = TavloColor::surfaceCard();
    EXPECT_EQ(card.resolved(TavloTheme(TavloAppearance::light, true)), rgb(0xFFFFFF));
    EXPECT_EQ(card.resolved(TavloTheme(TavloAppearance::light, false)), rgb(0xFFFFFF, 0.94));
    // A theme made from an appearance never reduces transparency.
    EXPECT_EQ(card.reference(TavloAppearance::light), rgb(0xFFFFFF, 0.94));

    // Scaling clears the opaque flag, so even a theme that reduces transparency gives 0.94 * 0.85
    // = 0.799 here and not 1.
    const TavloColorToken faded = card.opacity(0.85);
    EXPECT_EQ(faded.name, "surfaceCard @ 0.85");
    EXPECT_FALSE(faded.isOpaqueUnderReduceTransparency);
    EXPECT_DOUBLE_EQ(faded.resolved(TavloTheme(TavloAppearance::light, true)).alpha, 0.94 * 0.85);
}

TEST(TavloColorToken, SystemTokensDrawTheirReferenceColours)
{
    const TavloColorToken& problem = TavloColor::statusProblem();
    for (TavloAppearance appearance : allAppearances)
        EXPECT_EQ(problem.reference(appearance), isDark(appearance) ? rgb(0xFF453A) : rgb(0xFF3B30));
    // One token answers in two ways: systemColor() names the system red with its opacity, while
    // reference() and color() give the fixed RGB value.
    EXPECT_EQ(problem.source.systemColor(TavloTheme(TavloAppearance::light)), (TavloColorSource::SystemColor{TavloSystemColor::red, 1}));
    EXPECT_EQ(problem.color(TavloTheme(TavloAppearance::dark)), rgb(0xFF453A).color());
    for (TavloAppearance appearance : allAppearances)
        EXPECT_EQ(TavloColor::focusRing().reference(appearance), rgb(0x007AFF, 0.5));

    // Scaling keeps the system colour; making it opaque drops it.
    const TavloColorToken banner = problem.opacity(TavloColor::bannerTintOpacity);
    // The name carries a single fraction although the opacity depends on the appearance: 0.12 in
    // increased-contrast light, 0.2 in dark.
    EXPECT_EQ(banner.name, "statusProblem @ 0.12");
    EXPECT_EQ(banner.source.systemColor(TavloTheme(TavloAppearance::increasedContrastLight))->alpha, 0.12);
    EXPECT_EQ(banner.source.systemColor(TavloTheme(TavloAppearance::dark))->alpha, 0.2);
    const TavloColorToken window = TavloColor::surfaceWindow().opaque();
    // opaque() adds a suffix in place of a fraction, and the result still varies by appearance:
    // ECECEC in light, 1E1E1E in increased-contrast dark.
    EXPECT_EQ(window.name, "surfaceWindow.opaque");
    EXPECT_FALSE(window.source.systemColor(TavloTheme(TavloAppearance::light)));
    EXPECT_EQ(window.reference(TavloAppearance::light), rgb(0xECECEC));
    EXPECT_EQ(window.reference(TavloAppearance::increasedContrastDark), rgb(0x1E1E1E));
}

TEST(TavloColorToken, DerivedNamesAlwaysCarryAFraction)
{
    EXPECT_EQ(TavloColor::accent().opacity(0.55).description(), "accent @ 0.55");
    // A whole number keeps one decimal, so 1 is written "1.0". Scaling by 1 still makes a derived
    // token with a name of its own.
    EXPECT_EQ(TavloColor::lineCard().opacity(1).name, "lineCard @ 1.0");
    EXPECT_EQ(TavloColor::surfaceWell().opacity(0).name, "surfaceWell @ 0.0");
}

TEST(TavloColorToken, AccentTintsFollowTheContrastSearch)
{
    struct Case {
        TavloAppearance appearance;
        TavloRGBA accent;
        double selection;
        double multi;
    };
    // Increased contrast leaves the accent colour alone and raises the tints: in light the
    // selection goes from 0.16 to 0.24 and the multiple selection from 0.1 to 0.14.
    for (const Case& c : {Case{TavloAppearance::light, rgb(0x007AFF), 0.16, 0.1}, Case{TavloAppearance::dark, rgb(0x0A84FF), 0.28, 0.17},
                          Case{TavloAppearance::increasedContrastLight, rgb(0x007AFF), 0.24, 0.14},
                          Case{TavloAppearance::increasedContrastDark, rgb(0x0A84FF), 0.32, 0.19}}) {
        SCOPED_TRACE(static_cast<int>(c.appearance));
        EXPECT_EQ(TavloColor::accentTintSelection().reference(c.appearance), c.accent.withAlpha(c.selection));
        EXPECT_EQ(TavloColor::accentTintMulti().reference(c.appearance), c.accent.withAlpha(c.multi));
    }
    // Any multiplier other than 1 selects the secondary opacity.
    const TavloColorToken half{"half", TavloColorSource::accentTint(0.5)};
    // The multiplier is not a factor: in light, 0.5 gives the 0.1 of the multiple selection, not
    // half of 0.16.
    for (TavloAppearance appearance : allAppearances)
        EXPECT_EQ(half.reference(appearance), TavloColor::accentTintMulti().reference(appearance));
}

TEST(TavloColorToken, ScaledAccentFollowsTheEnvironmentsOverride)
{
    // The unary plus turns the lambda into a plain function pointer; without it readInTree could
    // not deduce its result type. The probe sits inside the accent modifier, so the token resolves
    // against the override.
    const ui::Color drawn = testing::readInTree(
        +[](ui::Context& context) { return TavloColor::accent().opacity(0.55).resolve(context); },
        [](ui::View probe) { return probe.modifier(tavloAccent(rgb(0xFF0000))); });
    EXPECT_EQ(drawn, rgb(0xFF0000, 0.55).color());
}

TEST(TavloColorToken, FillsShapesInTheThemeOfTheEnvironmentTheyAreDrawnIn)
{
    static const ui::FixedAdvanceMeasurer measurer;
    // Returns the colour of the first fill by value, because the tree and its display list end
    // with the lambda. std::get throws if the paint is anything but a plain colour.
    auto drawnFill = [](ui::View view, ui::EnvironmentValues environment) {
        ManualExecutor executor;
        ui::ViewTree tree(view.frame(ui::FixedFrame{10, 10}), executor, measurer, std::move(environment));
        tree.layout({});
        return std::get<ui::Color>(tree.displayList().all<ui::FillItem>().front()->paint);
    };
    // One view is drawn in several environments below, so the fill has to keep the token and
    // resolve it while drawing. A colour fixed at this point would fail the dark case.
    const ui::View card = ui::Rectangle().fill(TavloColor::surfaceCard());
    EXPECT_EQ(drawnFill(card, {}), TavloColor::surfaceCard().reference(TavloAppearance::light).color());
    EXPECT_EQ(drawnFill(card, ui::EnvironmentValues().with(ui::env::colorScheme, ui::ColorScheme::dark)),
              TavloColor::surfaceCard().reference(TavloAppearance::dark).color());
    // The solid-background setting makes the card opaque, as reduce transparency would.
    EXPECT_EQ(drawnFill(card.modifier(tavloSolidBackground(true)), {}).alpha, 1);
    EXPECT_EQ(drawnFill(ui::Rectangle().fill(TavloColor::accent().opacity(0.55)).modifier(tavloAccent(rgb(0xFF0000))), {}),
              rgb(0xFF0000, 0.55).color());
}

TEST(TavloColorToken, EqualityTakesNameSourceAndFlag)
{
    const TavloColorToken& text = TavloColor::textPrimary();
    const TavloColorToken& glyph = TavloColor::glyphPrimary();
    // The two tokens share a source, so they give equal colours everywhere, yet their names alone
    // make them unequal.
    EXPECT_EQ(glyph.source, text.source);
    EXPECT_NE(glyph, text);
    for (TavloAppearance appearance : allAppearances)
        EXPECT_EQ(glyph.reference(appearance), text.reference(appearance));
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_NE((TavloColorToken{"x", text.source, true}), (TavloColorToken{"x", text.source, false}));
    // The token is derived twice, so this checks that equal values hash alike, as unordered
    // containers require.
    EXPECT_EQ(std::hash<TavloColorToken>{}(text.opacity(0.5)), std::hash<TavloColorToken>{}(text.opacity(0.5)));
    // Both opacities start from 0.5; the second value, 0.6, is enough to make the tokens differ.
    EXPECT_NE(text.opacity(0.5), text.opacity(TavloAdaptive<double>(0.5, 0.6)));
}

TEST(TavloColorToken, EdgeTokensShowOnlyWhereMeant)
{
    for (TavloAppearance appearance : allAppearances) {
        SCOPED_TRACE(static_cast<int>(appearance));
        const bool increasedDark = appearance == TavloAppearance::increasedContrastDark;
        // Comparing two booleans checks both directions: the edge must show in increased-contrast
        // dark and must be fully transparent in the other appearances.
        EXPECT_EQ(TavloColor::accentControlBorder().reference(appearance).alpha == 0, !increasedDark);
        EXPECT_EQ(TavloColor::signalEdge().reference(appearance).alpha == 0, appearance != TavloAppearance::light);
        // Dark alone shows the highlight; increased-contrast dark does not count as dark here.
        EXPECT_EQ(TavloColor::lineCardTopHighlight().reference(appearance).alpha > 0, appearance == TavloAppearance::dark);
    }
}

} // namespace
} // namespace tavlo
