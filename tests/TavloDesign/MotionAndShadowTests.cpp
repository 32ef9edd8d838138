// Motion tokens with their reduced forms, and shadow layers per appearance.
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloShadow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace tavlo {
namespace {

using Reduction = TavloMotionToken::Reduction;

// Checks motion tokens in their normal and reduced forms, then the shadow layers picked for each
// appearance. A motion token hands out its curve or its reduced curve depending on the
// reduce-motion flag, and a shadow hands out one of its layer lists depending on the appearance.
// Tests that alter a token work on a copy, so the shared tables stay as they are. This curve, an
// ease-out of 0.12 s, is the reduced form that lift and shake have in common.
const ui::Animation easeOut012 = ui::Animation::timingCurve(0, 0, 0.58, 1, 0.12);

TEST(TavloMotionToken, ReduceMotionSwapsInTheReducedCurve)
{
    struct Case {
        const TavloMotionToken& token;
        bool reduceMotion;
        ui::Animation expected;
    };
    // Shake has no curve in its normal form yet gains one under reduce motion, while countdown has
    // none in either, so an empty normal curve does not imply an empty reduced one.
    const Case cases[] = {
        {TavloMotion::press(), false, ui::Animation::timingCurve(0, 0, 0.58, 1, 0.06)},
        {TavloMotion::press(), true, ui::Animation::none()},
        {TavloMotion::lift(), false, ui::Animation::spring(0.18, 1, 0)},
        {TavloMotion::lift(), true, easeOut012},
        {TavloMotion::shake(), false, ui::Animation::none()},
        {TavloMotion::shake(), true, easeOut012},
        {TavloMotion::countdown(), false, ui::Animation::none()},
        {TavloMotion::countdown(), true, ui::Animation::none()},
        {TavloMotion::depart(), false, ui::Animation::timingCurve(0.4, 0, 1, 1, 0.18)},
        {TavloMotion::fadeOut(), true, ui::Animation::timingCurve(0.42, 0, 1, 1, 0.09)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token.name + (c.reduceMotion ? " reduced" : ""));
        EXPECT_EQ(c.token.animation(c.reduceMotion), c.expected);
    }
    // Shake reports 0.2 s although its normal animation is none, so a duration cannot be read off
    // the curve alone.
    EXPECT_EQ(TavloMotion::shake().duration(), 0.2);
    EXPECT_EQ(TavloMotion::countdown().duration(), 0);
    EXPECT_EQ(TavloMotion::arrive().duration(), 0.2);
}

TEST(TavloMotionToken, SpringConstantsOfAnEquivalentUnitMass)
{
    // With mass 1 and a response of 0.2 s, stiffness is (2π / 0.2)² = 31.416² ≈ 986.96, and
    // critical damping is 4π / 0.2 ≈ 62.83.
    EXPECT_NEAR(*TavloMotion::arrive().springStiffness(), 986.96, 0.01);
    EXPECT_NEAR(*TavloMotion::arrive().springDamping(), 62.83, 0.01);
    // A token whose curve is not a spring yields an empty optional, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(TavloMotion::hover().springStiffness());
    EXPECT_FALSE(TavloMotion::hover().springDamping());
}

TEST(TavloMotionToken, ReducedFormIsATokenOfItsOwn)
{
    const TavloMotionToken reduced = TavloMotion::hover().reduced();
    EXPECT_EQ(reduced.description(), "hover.reduced");
    // The curves are equal, so the inequality below has to come from another field, such as the
    // name or the reduction.
    EXPECT_EQ(reduced.curve, TavloMotion::hover().curve);
    EXPECT_EQ(reduced.reduction, Reduction::unchanged);
    EXPECT_NE(reduced, TavloMotion::hover());

    TavloMotionToken instant = TavloMotion::hover();
    // Only the reduction changes on this copy, which proves that equality takes it into account.
    instant.reduction = Reduction::instant;
    EXPECT_NE(instant, TavloMotion::hover());
}

TEST(TavloMotion, TableKeepsItsReductionsAndLongestDuration)
{
    const std::vector<TavloMotionToken>& all = TavloMotion::all();
    // A wrong count stops the test before front() and back() are read; adding or removing a token
    // means changing this number.
    ASSERT_EQ(all.size(), 20U);
    EXPECT_EQ(all.front().name, "none");
    EXPECT_EQ(all.back().name, "countdown");
    double longest = 0;
    for (const TavloMotionToken& token : all) {
        SCOPED_TRACE(token.name);
        longest = std::max(longest, token.duration());
        // These three kinds run no animation under reduce motion. An unchanged token keeps its own
        // curve, and what remains must finish within 0.12 s.
        const bool appliedWithoutAnimation =
            token.reduction == Reduction::instant || token.reduction == Reduction::omitted || token.reduction == Reduction::steps;
        if (appliedWithoutAnimation) {
            EXPECT_EQ(token.animation(true), ui::Animation::none());
        } else if (token.reduction == Reduction::unchanged) {
            EXPECT_EQ(token.reducedCurve, token.curve);
        } else {
            EXPECT_LE(token.reduced().duration(), 0.12);
        }
    }
    // The comparison is exact, so maximumDuration must change together with the slowest token.
    EXPECT_EQ(longest, TavloMotion::maximumDuration);
}

TEST(TavloShadow, IncreasedContrastDropsOnlyTheShadowsABorderReplaces)
{
    for (TavloAppearance appearance : {TavloAppearance::increasedContrastLight, TavloAppearance::increasedContrastDark}) {
        EXPECT_TRUE(TavloShadow::e2().layers(appearance).empty());
        for (const TavloShadow* kept : {&TavloShadow::e1(), &TavloShadow::e3(), &TavloShadow::panel()}) {
            SCOPED_TRACE(kept->name);
            // Comparing addresses shows that layers() returns the shadow's own list, and that
            // increased contrast falls back to the plain light or dark one.
            EXPECT_EQ(&kept->layers(appearance), isDark(appearance) ? &kept->dark : &kept->light);
        }
    }
    // e2 has a layer in plain dark, so its empty lists above are due to increased contrast and not
    // to a shadow without layers.
    EXPECT_EQ(TavloShadow::e2().layers(TavloAppearance::dark).size(), 1U);
    for (TavloAppearance appearance : allAppearances)
        EXPECT_TRUE(TavloShadow::e0().layers(appearance).empty());

    const std::vector<TavloShadow::Layer>& dark = TavloShadow::e1().layers(TavloAppearance::dark);
    ASSERT_EQ(dark.size(), 1U);
    EXPECT_EQ(dark[0], (TavloShadow::Layer{1, 2, TavloRGBA{0, 0, 0, 0.3}}));
    EXPECT_EQ(TavloShadow::panel().layers(TavloAppearance::light).size(), 2U);
}

TEST(TavloShadow, EqualityTakesTheInnerStrokeAndTheFlag)
{
    TavloShadow withoutStroke = TavloShadow::panel();
    // The copy differs only in this optional, so the test also relies on panel having an inner
    // stroke to remove.
    withoutStroke.darkInnerStroke.reset();
    EXPECT_NE(withoutStroke, TavloShadow::panel());
    TavloShadow bordered = TavloShadow::e3();
    bordered.isReplacedByBorderInIncreasedContrast = true;
    EXPECT_NE(bordered, TavloShadow::e3());
    ASSERT_EQ(TavloShadow::all().size(), 6U);
    // The position in the table is fixed as well as the size, so a reordering fails here.
    EXPECT_EQ(TavloShadow::all()[4], TavloShadow::panel());
}

} // namespace
} // namespace tavlo
