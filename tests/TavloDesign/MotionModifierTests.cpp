// Motion tokens driving changes of a view tree on a virtual clock, and as layer animations.
#include "DesignTesting.h"

#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloMotion.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tavlo {
namespace {

// A square whose opacity animates from 1 to 0.2 with `token` when `pressed` changes; `at(t)` moves
// the clock to t seconds after the change and tells how far of the way the drawn opacity has gone.
class PressedSquare {
public:
    PressedSquare(const TavloMotionToken& token, bool reduceMotion)
        : token_(token), tree_(square(false), executor_, measurer_, ui::EnvironmentValues().with(ui::env::reduceMotion, reduceMotion))
    {
        tree_.setFrameClock(&frames_);
        tree_.layout({20, 20});
        tree_.setRoot(square(true));
        tree_.layout({20, 20});
    }

    double at(double seconds)
    {
        frames_.moveTo(seconds);
        executor_.runUntilIdle();
        tree_.layout({20, 20});
        const ui::DisplayList list = tree_.displayList();
        const auto layers = list.all<ui::LayerItem>();
        const double opacity = layers.empty() ? 1 : layers.front()->opacity;
        return (1 - opacity) / 0.8;
    }

private:
    ui::View square(bool pressed) const { return ui::Rectangle().opacity(pressed ? 0.2 : 1).modifier(tavloAnimation(token_, pressed)); }

    inline static const ui::FixedAdvanceMeasurer measurer_;
    TavloMotionToken token_;
    ManualExecutor executor_;
    testing::SteppedFrameClock frames_;
    ui::ViewTree tree_;
};

TEST(TavloAnimationModifier, AnimatesWithTheTokenOrItsReducedForm)
{
    EXPECT_NEAR(PressedSquare(TavloMotion::press(), true).at(0), 1, 1e-9) << "press under reduce motion applies at once";
    EXPECT_NEAR(PressedSquare(TavloMotion::press(), false).at(0.03), 0.685, 0.02) << "press is an ease-out of 0.06 s";

    PressedSquare hover(TavloMotion::hover(), false);
    EXPECT_NEAR(hover.at(0.04), 0.685, 0.02) << "an ease-out at half time";
    EXPECT_NEAR(hover.at(0.09), 1, 1e-9);

    // Under reduce motion lift is an ease-out of 0.12 s: done at 0.12 s and 0.685 of the way at
    // half time, where a critically damped spring of response 0.18 would be elsewhere.
    PressedSquare lift(TavloMotion::lift(), true);
    EXPECT_NEAR(lift.at(0.06), 0.685, 0.02);
    EXPECT_NEAR(lift.at(0.121), 1, 1e-9);
    EXPECT_GT(std::abs(TavloMotion::lift().animation().progress(0.06) - 0.685), 0.05);
}

TEST(TavloMotionToken, LayerAnimationsForTimingCurvesAndSprings)
{
    const std::optional<ui::Animation> hover = TavloMotion::hover().caTimingFunction();
    ASSERT_TRUE(hover);
    EXPECT_EQ(hover->x2, static_cast<double>(0.58f)) << "control points at single precision";
    const std::optional<TavloLayerAnimation> fade = TavloMotion::fadeOut().caAnimation("opacity");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->keyPath, "opacity");
    EXPECT_EQ(fade->duration, 0.09);
    EXPECT_EQ(fade->timingFunction, TavloMotion::fadeOut().caTimingFunction());
    EXPECT_FALSE(fade->spring);

    const std::optional<TavloLayerAnimation> arrive = TavloMotion::arrive().caAnimation("position");
    ASSERT_TRUE(arrive && arrive->spring);
    EXPECT_FALSE(arrive->timingFunction);
    EXPECT_EQ(arrive->spring->mass, 1);
    EXPECT_NEAR(arrive->spring->stiffness, std::pow(2 * std::numbers::pi / 0.2, 2), 1e-9);
    EXPECT_NEAR(arrive->spring->damping, 4 * std::numbers::pi / 0.2, 1e-9);
    EXPECT_EQ(arrive->spring->initialVelocity, 0);
    EXPECT_GT(arrive->duration, 0.2) << "a spring runs until it settles, longer than its response";
    EXPECT_EQ(arrive->duration, ui::Animation::spring(0.2).totalDuration());

    for (const TavloMotionToken* none : {&TavloMotion::none(), &TavloMotion::shake(), &TavloMotion::countdown()}) {
        SCOPED_TRACE(none->name);
        EXPECT_FALSE(none->caTimingFunction());
        EXPECT_FALSE(none->caAnimation("position"));
    }
    EXPECT_FALSE(TavloMotion::lift().caTimingFunction());
}

} // namespace
} // namespace tavlo
