// Animations read on a virtual clock: curves as numbers, then changes of a tree in flight.
#include "LayoutTesting.h"

#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Animation/AsymmetricTransition.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/Animation/Keyframes.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/Text/NumericText.h"
#include "Platform/UI/Animation/ScaleTransition.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Animation/TimelineView.h"
#include "Platform/UI/Layout/ZStack.h"
#include "Platform/UI/Animation/Transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavlo::ui {
namespace {

TEST(AnimationCurves, ProgressAtGivenTimes)
{
    // The last argument is the duration, so the times 0.02, 0.04 and 0.06 below are a quarter,
    // half and three quarters of the run.
    const Animation easeOut = Animation::timingCurve(0, 0, 0.58, 1, 0.08);
    const Animation spring = Animation::spring(0.2);
    // One second long and linear, so progress equals the time in seconds.
    const Animation linear = Animation::timingCurve(0, 0, 1, 1, 1);
    struct Case {
        const char* name;
        Animation animation;
        double time;
        double expected;
        double tolerance;
    };
    // A tolerance of 0 asks for the exact value, as before the start, after the end and during a
    // delay. The spring's expected value is the critically damped formula 1 - (1 + x)e^-x at x =
    // 2π, about 0.986. A delay shifts the time: 0.14 with a delay of 0.1 reads the curve at 0.04,
    // hence 0.685 again.
    const Case cases[] = {
        {"ease-out early", easeOut, 0.02, 0.378, 0.002},
        {"ease-out middle", easeOut, 0.04, 0.685, 0.002},
        {"ease-out late", easeOut, 0.06, 0.907, 0.002},
        {"ease-out before start", easeOut, -1, 0, 0},
        {"ease-out after end", easeOut, 0.2, 1, 0},
        {"linear half way", linear, 0.5, 0.5, 1e-6},
        {"spring at its response", spring, 0.2, 1 - (1 + 2 * std::numbers::pi) * std::exp(-2 * std::numbers::pi), 1e-9},
        {"none at once", Animation::none(), 0, 1, 0},
        {"none at once whatever its delay", Animation::none().delay(1), 0, 1, 0},
        {"delayed ease-out holds through its delay", easeOut.delay(0.1), 0.09, 0, 0},
        {"delayed ease-out middle", easeOut.delay(0.1), 0.14, 0.685, 0.002},
        {"delayed ease-out after end", easeOut.delay(0.1), 0.18, 1, 0},
        {"delayed spring at its response", spring.delay(0.04), 0.24, 1 - (1 + 2 * std::numbers::pi) * std::exp(-2 * std::numbers::pi),
         1e-9},
        {"negative delay counts as none", linear.delay(-1), 0.5, 0.5, 1e-6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_NEAR(test.animation.progress(test.time), test.expected, test.tolerance);
    }
}

TEST(AnimationCurves, SpringNeverOvershootsAndSettlesWhereItStaysWithinAThousandth)
{
    const Animation spring = Animation::spring(0.2);
    // The settled time is where the distance left falls to a thousandth. By the formula used in
    // the cases above that is about 0.29 seconds for a response of 0.2. The two checks that follow
    // pin it from both sides: just before it the distance is below 0.0011, and one percent earlier
    // it is still above 0.001.
    double settled = spring.totalDuration();
    EXPECT_GT(settled, 0.2);
    EXPECT_LT(1 - spring.progress(settled * 0.999), 0.0011);
    EXPECT_GT(1 - spring.progress(settled * 0.99), 0.001);
    double previous = 0;
    // Sampled every millisecond to twice the settled time, so an overshoot or a step back after
    // settling would be caught as well.
    for (double time = 0; time <= 2 * settled; time += 0.001) {
        double value = spring.progress(time);
        EXPECT_LE(value, 1);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_EQ(Animation::none().totalDuration(), 0);
    EXPECT_NEAR(spring.delay(0.04).totalDuration(), settled + 0.04, 1e-12) << "the delay is part of the run";
    // Without an animation there is nothing to delay, so the total stays 0 instead of becoming 1.
    EXPECT_EQ(Animation::none().delay(1).totalDuration(), 0);
}

TEST(AnimationCurves, KeyframesAreLinearBetweenEvenlySpacedValues)
{
    // Three values over 0.3 seconds make two stretches of 0.15. At 0.075 the value is half way
    // from 0 to -4, so -2; at 0.225 it is half way from -4 to 4, so 0. After the end the last
    // value holds.
    const Keyframes shake{{0, -4, 4}, 0.3};
    struct Case {
        double time;
        double expected;
    };
    for (auto [time, expected] : {Case{0, 0}, Case{0.075, -2}, Case{0.15, -4}, Case{0.225, 0}, Case{0.3, 4}, Case{1, 4}}) {
        SCOPED_TRACE(time);
        EXPECT_NEAR(shake.value(time), expected, 1e-9);
    }
    // Without any values the result is 0.
    EXPECT_EQ(Keyframes{}.value(0.1), 0);
}

// A tree whose animations run on a virtual clock: `at(t)` moves the clock to t seconds, runs the
// frames due until then and lays the tree out as a window would.
class AnimatedTree {
public:
    // The first layout happens outside any animation and gives later changes a state to start
    // from. The tree holds the address of frames_ and the handler captures this, so the object
    // must stay where it was built.
    explicit AnimatedTree(View root) : tree_(std::move(root), executor_, measurer_)
    {
        tree_.setFrameClock(&frames_);
        tree_.setChangeHandler([this] { ++frameCount; });
        tree_.layout(proposal_);
    }

    void change(const Animation& animation, View root)
    {
        // The root has to be replaced inside withAnimation, since that is how the change gets its
        // animation. The layout follows without moving the clock, so the run starts at the current
        // virtual time.
        withAnimation(animation, [&] { tree_.setRoot(std::move(root)); });
        tree_.layout(proposal_);
    }

    void at(double seconds)
    {
        // Seconds are counted from the clock's start, not from the last call: at(0.5) followed by
        // at(1.1) advances by 0.6. Calls must therefore go forward in time.
        clock_.advance(Duration::secondsDouble(seconds) - clock_.now(), executor_);
        executor_.runUntilIdle();
        tree_.layout(proposal_);
    }

    ViewTree& tree() { return tree_; }
    const ContinuousFrameClock& frames() const { return frames_; }
    // Counts the calls of the tree's change handler, which the clock test reads as the number of
    // frames.
    int frameCount = 0;

private:
    inline static const FixedAdvanceMeasurer measurer_;
    // Tests that call setRoot on the tree directly, to change it without withAnimation, have to
    // lay it out themselves and repeat this size.
    Proposal proposal_{100, 100};
    VirtualClock clock_;
    ManualExecutor executor_;
    ContinuousFrameClock frames_{clock_, executor_};
    // Declared last on purpose of order: members are built from top to bottom and destroyed in
    // reverse, so the executor, the measurer and the frame clock exist for as long as the tree
    // uses them.
    ViewTree tree_;
};

// Progress equals the seconds since the change, so the expected values in the tests below can be
// worked out directly.
const Animation linearSecond = Animation::timingCurve(0, 0, 1, 1, 1);

double drawnOpacity(const ViewTree& tree)
{
    // The list is kept in a local because all() returns pointers to its items. A view at full
    // opacity draws no layer, so no layers reads as 1; with several, only the first counts.
    DisplayList list = tree.displayList();
    auto layers = list.all<LayerItem>();
    return layers.empty() ? 1 : layers.front()->opacity;
}

Color drawnFill(const ViewTree& tree)
{
    DisplayList list = tree.displayList();
    auto fills = list.all<FillItem>();
    // Gives the default colour unless exactly one fill is drawn, so a stray or missing fill fails
    // the comparison. The paint must be a plain Color, or std::get throws.
    return fills.size() == 1 ? std::get<Color>(fills.front()->paint) : Color{};
}

TEST(AnimatedChanges, AFillColourIsHalfWayAtHalfTheDuration)
{
    auto square = [](Color color) { return Rectangle().fill(color).frame(FixedFrame{10, 10}); };
    AnimatedTree animated(square({0, 0, 0, 1}));
    animated.change(linearSecond, square({1, 0.5, 0, 1}));
    animated.at(0.5);
    Color drawn = drawnFill(animated.tree());
    // What is drawn belongs to the latest frame. With about sixty frames a second it can lag by
    // some 0.017 of the run, which the tolerance of 0.02 covers.
    EXPECT_NEAR(drawn.red, 0.5, 0.02);
    EXPECT_NEAR(drawn.green, 0.25, 0.01);
    animated.at(1.1);
    EXPECT_EQ(drawnFill(animated.tree()), (Color{1, 0.5, 0, 1}));
}

TEST(AnimatedChanges, AnInterruptingChangeStartsFromThePresentedValue)
{
    auto faded = [](double opacity) { return Rectangle().opacity(opacity); };
    AnimatedTree animated(faded(0));
    animated.change(linearSecond, faded(1));
    animated.at(0.5);
    double presented = drawnOpacity(animated.tree());
    EXPECT_NEAR(presented, 0.5, 0.02);

    animated.change(linearSecond, faded(0));
    // The clock has not moved since the interruption, so the value must be the one just shown.
    // Starting from the old target would jump to 1 here.
    EXPECT_NEAR(drawnOpacity(animated.tree()), presented, 1e-9);
    animated.at(1.0);
    // Half a second into the new run, half of the way from the presented value to 0 is left: about
    // 0.25.
    EXPECT_NEAR(drawnOpacity(animated.tree()), presented / 2, 0.02);
}

Rect frameOf(const ViewTree& tree, std::string_view tag)
{
    LayoutDump dump = tree.dump();
    // find throws when no view carries the tag, which the removal test relies on to see that a
    // view is gone.
    return dump.find(tag).frame;
}

TEST(AnimatedChanges, FramesAndOffsetsMoveAlongAndChangesWithoutAnimationJump)
{
    // The tag sits inside the offset, yet the frame read for it includes the shift. Half way, the
    // width from 10 to 30 is 20 and the left edge from 0 to 40 is also 20.
    auto box = [](double width, double x) { return Rectangle().frame(FixedFrame{width, 10}).testTag("box").offset(x, 0); };
    AnimatedTree animated(box(10, 0));
    animated.change(linearSecond, box(30, 40));
    animated.at(0.5);
    EXPECT_NEAR(frameOf(animated.tree(), "box").width(), 20, 0.5);
    EXPECT_NEAR(frameOf(animated.tree(), "box").minX(), 20, 0.5);
    animated.at(2);
    EXPECT_EQ(frameOf(animated.tree(), "box"), (Rect{{40, 0}, {30, 10}}));

    // Set without withAnimation, so the new frame must be there after one layout, with no time
    // passed.
    animated.tree().setRoot(box(10, 0));
    animated.tree().layout({100, 100});
    EXPECT_EQ(frameOf(animated.tree(), "box"), (Rect{{0, 0}, {10, 10}}));
}

TEST(AnimatedChanges, TheClockTicksOnlyWhileSomethingAnimates)
{
    auto faded = [](double opacity) { return Rectangle().opacity(opacity); };
    AnimatedTree animated(faded(1));
    // A second passes with no change pending: no frame may be requested and the handler may not be
    // called.
    animated.at(1);
    EXPECT_FALSE(animated.frames().isRunning());
    EXPECT_EQ(animated.frameCount, 0);

    animated.change(linearSecond, faded(0.5));
    EXPECT_TRUE(animated.frames().isRunning());
    // The change began at 1 and ends at 2, so the clock must have stopped by 2.5. One second of
    // frames gives about 60 calls, and the bounds leave room for the first and last.
    animated.at(2.5);
    EXPECT_FALSE(animated.frames().isRunning());
    EXPECT_FALSE(animated.tree().isAnimating());
    int frames = animated.frameCount;
    EXPECT_GT(frames, 50);
    EXPECT_LT(frames, 70);
    // Further time adds no calls, which shows that the clock stopped and did not merely go quiet
    // for a moment.
    animated.at(4);
    EXPECT_EQ(animated.frameCount, frames);
    EXPECT_EQ(drawnOpacity(animated.tree()), 0.5);
}

TEST(AnimatedChanges, ARemovedViewStaysUntilItsTransitionEnds)
{
    // The empty View takes the toast's place in the stack when it is not shown, so the backdrop
    // keeps its position among the children.
    auto withToast = [](bool shown) {
        return ZStack(
            {Rectangle().testTag("backdrop"), shown ? Rectangle().frame(FixedFrame{20, 10}).testTag("toast").transition({0, 8}) : View()});
    };
    AnimatedTree animated(withToast(false));
    animated.change(linearSecond, withToast(true));
    animated.at(0.25);
    EXPECT_NEAR(drawnOpacity(animated.tree()), 0.25, 0.02);
    animated.at(1.5);

    animated.change(linearSecond, withToast(false));
    // The removal began at 1.5, so this is half way out. The toast is no longer in the root that
    // was set, but must still be in the dump and drawn at half opacity.
    animated.at(2.0);
    EXPECT_NO_THROW(animated.tree().dump().find("toast"));
    EXPECT_NEAR(drawnOpacity(animated.tree()), 0.5, 0.02);
    // The transition ends at 2.5. After that both the view and its layer must be gone.
    animated.at(2.6);
    EXPECT_THROW(animated.tree().dump().find("toast"), std::exception);
    EXPECT_TRUE(animated.tree().displayList().all<LayerItem>().empty());
}

TEST(AnimatedChanges, AnAsymmetricTransitionSlidesInAndOnlyFadesOut)
{
    // The first offset is for entering, 24 points from the left; the empty one for leaving means
    // no movement.
    auto withCard = [](bool shown) {
        return ZStack({Rectangle().testTag("backdrop"),
                       shown ? asymmetricTransition(Rectangle().frame(FixedFrame{20, 10}).testTag("card"), {-24, 0}, {}) : View()});
    };
    const auto drawnShift = [](const ViewTree& tree) {
        const DisplayList list = tree.displayList();
        const auto transforms = list.all<TransformItem>();
        // No transform in the list reads as no shift.
        return transforms.empty() ? 0.0 : transforms.front()->transform.tx;
    };
    AnimatedTree animated(withCard(false));
    animated.change(linearSecond, withCard(true));
    animated.at(0.25);
    EXPECT_NEAR(drawnOpacity(animated.tree()), 0.25, 0.02);
    // A quarter of the way in, three quarters of the offset is left: -24 × 0.75 = -18.
    EXPECT_NEAR(drawnShift(animated.tree()), -18, 0.5);
    animated.at(1.5);

    animated.change(linearSecond, withCard(false));
    animated.at(2.0);
    EXPECT_NEAR(drawnOpacity(animated.tree()), 0.5, 0.02);
    // Exactly 0, as the fade out must not bring the entry's offset back.
    EXPECT_EQ(drawnShift(animated.tree()), 0);
}

// The next card replaced: the old one starts leaving with the change while the new one, entering
// on its own delayed animation, stays invisible until the delay has passed.
TEST(AnimatedChanges, AnEntryOnADelayedAnimationWaitsWhileTheViewItReplacesLeaves)
{
    // The id is what makes the second card another view. With the same id the change would update
    // the first card, and nothing would enter or leave.
    auto card = [](const std::string& id) {
        return ZStack(
            {asymmetricTransition(Rectangle().frame(FixedFrame{20, 10}).testTag("card"), {-12, 0}, {16, 0}, linearSecond.delay(0.5))
                 .id(id)});
    };
    const auto drawnOpacities = [](const ViewTree& tree) {
        std::vector<double> opacities;
        const DisplayList list = tree.displayList();
        for (const LayerItem* layer : list.all<LayerItem>())
            opacities.push_back(layer->opacity);
        // Sorted, so the checks don't depend on the order in which the two cards are drawn: the
        // waiting one comes first with 0.
        std::ranges::sort(opacities);
        return opacities;
    };
    AnimatedTree animated(card("first"));
    animated.change(linearSecond, card("second"));
    animated.at(0.25);
    std::vector<double> drawn = drawnOpacities(animated.tree());
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0], 0) << "the entering card waits";
    EXPECT_NEAR(drawn[1], 0.75, 0.02) << "the leaving card goes at once";
    // The leaving card finished at 1.0. The entering one started after its delay of 0.5, so at 1.1
    // it is 0.6 of the way in, and it ends at 1.5.
    animated.at(1.1);
    drawn = drawnOpacities(animated.tree());
    ASSERT_EQ(drawn.size(), 1U) << "the leaving card is gone";
    EXPECT_NEAR(drawn[0], 0.6, 0.02);
    EXPECT_TRUE(animated.frames().isRunning());
    animated.at(1.6);
    EXPECT_TRUE(drawnOpacities(animated.tree()).empty());
    EXPECT_FALSE(animated.tree().isAnimating());

    // The card has an entry animation of its own, but that too plays only when the change is
    // animated.
    animated.tree().setRoot(card("third"));
    animated.tree().layout({100, 100});
    EXPECT_TRUE(drawnOpacities(animated.tree()).empty()) << "a change without animation shows the entry at once";
}

TEST(AnimatedChanges, AScaleTransitionGrowsAboutItsAnchorAsItFadesIn)
{
    auto withSheet = [](bool shown) {
        // The scale starts at 0.9, and the anchor is given as fractions of the frame: a quarter
        // across and at the bottom edge.
        return ZStack({Rectangle().testTag("backdrop"),
                       shown ? scaleTransition(Rectangle().frame(FixedFrame{20, 10}).testTag("sheet"), 0.9, {0.25, 1}) : View()});
    };
    AnimatedTree animated(withSheet(false));
    animated.change(linearSecond, withSheet(true));
    animated.at(0.5);
    EXPECT_NEAR(drawnOpacity(animated.tree()), 0.5, 0.02);
    const Rect frame = animated.tree().dump().find("sheet").frame;
    // The same anchor in points. In a frame 20 wide and 10 high it lies 5 from the left edge and
    // 10 below the top.
    const Point anchor{frame.minX() + 0.25 * frame.width(), frame.maxY()};
    const DisplayList list = animated.tree().displayList();
    const auto transforms = list.all<TransformItem>();
    ASSERT_EQ(transforms.size(), 2U);
    // The scale is the second transform in the list. Half way from 0.9 to 1 it is 0.95.
    const AffineTransform scale = transforms[1]->transform;
    EXPECT_NEAR(scale.a, 0.95, 0.01);
    // A point that a transform leaves in place satisfies a·x + tx = x, checked here for each axis.
    // Scaling about any other point would fail one of the two.
    EXPECT_NEAR(scale.a * anchor.x + scale.tx, anchor.x, 1e-9) << "the anchor stays put";
    EXPECT_NEAR(scale.d * anchor.y + scale.ty, anchor.y, 1e-9);
    animated.at(1.5);
    EXPECT_TRUE(animated.tree().displayList().all<TransformItem>().empty()) << "shown: drawn as it is";
}

// Rows of 20 points named by the numbers, each fading in from 8 points above.
View numberedRows(std::vector<int> numbers, const std::shared_ptr<LazyRowListScroller>& scroller)
{
    auto source = std::make_shared<LazyRowSource>();
    source->count = numbers.size();
    source->lengthOf = [](std::size_t) { return 20.0; };
    // The id comes from the number, not the index. An insertion at the front shifts the indexes,
    // and ids made from them would make rows that stayed look new. The lambdas copy the numbers
    // because the list goes on calling them after this function returns.
    source->idOf = [numbers](std::size_t index) { return std::to_string(numbers[index]); };
    source->rowAt = [numbers](std::size_t index) {
        return Rectangle().testTag("row " + std::to_string(numbers[index])).transition({0, -8});
    };
    return LazyRowList(std::move(source), {.assumedVisibleLength = 100}, scroller);
}

std::vector<double> fadingOpacities(const ViewTree& tree)
{
    std::vector<double> opacities;
    const DisplayList list = tree.displayList();
    // Only layers that are still partly transparent are kept, so the size of the result tells how
    // many rows are fading and its values how far they are.
    for (const LayerItem* layer : list.all<LayerItem>())
        if (layer->opacity < 1)
            opacities.push_back(std::round(layer->opacity * 20) / 20); // to the nearest 0.05: a frame's step
    return opacities;
}

bool builds(const ViewTree& tree, const std::string& tag)
{
    // The brackets are part of the search: without them "row 1" would also be found in "row 10".
    return tree.dump().text().find("[" + tag + "]") != std::string::npos;
}

// 100 points shown and 100 more built: the list builds ten rows. A row joining or leaving the list
// plays its transition; one only pushed out of those ten or pulled into them does not.
TEST(AnimatedChanges, ALazyListAnimatesRowsJoiningOrLeavingItNotRowsCrossingItsBuiltWindow)
{
    std::vector<int> numbers;
    for (int number = 1; number <= 30; ++number)
        numbers.push_back(number);
    const auto scroller = std::make_shared<LazyRowListScroller>();
    AnimatedTree animated(numberedRows(numbers, scroller));
    // Ten rows of 20 points fill the 200 points that are built, so the window ends between rows 10
    // and 11.
    ASSERT_TRUE(builds(animated.tree(), "row 10"));
    ASSERT_FALSE(builds(animated.tree(), "row 11"));

    // Row 0 in front moves the window to rows 0 to 9. Row 10 leaves the window while staying in
    // the list, so it must not fade.
    numbers.insert(numbers.begin(), 0);
    animated.change(linearSecond, numberedRows(numbers, scroller));
    animated.at(0.25);
    EXPECT_EQ(fadingOpacities(animated.tree()), std::vector<double>{0.25}) << "only the new row fades in";
    EXPECT_TRUE(builds(animated.tree(), "row 0"));
    EXPECT_FALSE(builds(animated.tree(), "row 10")) << "pushed out of the built rows, it goes at once";
    animated.at(1.5);
    EXPECT_TRUE(fadingOpacities(animated.tree()).empty());

    // Erases the number 5, not the index. The window then holds 0 to 4 and 6 to 10, which brings
    // row 10 back. The change starts at 1.5, so row 5 is half faded at 2.0 and gone after 2.5.
    std::erase(numbers, 5);
    animated.change(linearSecond, numberedRows(numbers, scroller));
    animated.at(2.0);
    EXPECT_EQ(fadingOpacities(animated.tree()), std::vector<double>{0.5}) << "only the removed row fades out";
    EXPECT_TRUE(builds(animated.tree(), "row 5"));
    EXPECT_TRUE(builds(animated.tree(), "row 10")) << "pulled into the built rows, it shows at once";
    animated.at(2.6);
    EXPECT_FALSE(builds(animated.tree(), "row 5"));
}

// "2 clips" becoming "3 clips": the leading digit rolls, the rest stays, and the space between
// keeps its width while the text is drawn a character at a time.
TEST(AnimatedChanges, ARollingNumberRollsOnlyTheChangedDigitAndKeepsItsSpaces)
{
    const auto counted = [](const std::string& text) { return View(NumericText{text}).fixedSize().testTag("count"); };
    const auto drawn = [](const ViewTree& tree) {
        std::string characters;
        // A std::function, since the lambda has to call itself for the children. An empty text is
        // written as "_", so a piece that lost its character shows up in the comparison.
        const std::function<void(const LayoutDump::Node&)> walk = [&](const LayoutDump::Node& node) {
            if (node.text)
                characters += node.text->text.empty() ? "_" : node.text->text;
            for (const LayoutDump::Node& child : node.children)
                walk(child);
        };
        walk(tree.dump().find("count"));
        return characters;
    };
    AnimatedTree animated(counted("2 clips"));
    const double width = animated.tree().dump().find("count").frame.width();
    // The space in the input is drawn as a no-break space, both at rest and while rolling.
    EXPECT_EQ(drawn(animated.tree()), "2\u00A0clips");
    animated.change(linearSecond, counted("3 clips"));
    animated.at(0.5);
    // A leaving view is listed after the children that stay.
    EXPECT_EQ(drawn(animated.tree()), "3\u00A0clips2") << "the old digit leaving as the new one comes";
    animated.at(2);
    EXPECT_EQ(drawn(animated.tree()), "3\u00A0clips");
    // The width is compared with the one before the change, and then with a plain Text of the same
    // string, so drawing in pieces may neither add nor lose any advance.
    EXPECT_EQ(animated.tree().dump().find("count").frame.width(), width);
    AnimatedTree plain(View(Text("3 clips")).fixedSize().testTag("count"));
    EXPECT_NEAR(width, plain.tree().dump().find("count").frame.width(), 1e-9) << "as wide as the text drawn whole";
}

TEST(AnimatedChanges, TheAnimationModifierAnimatesOnlyWhenItsValueChanges)
{
    // The second argument of animation is the value it watches, here down; the opacity is what
    // gets animated.
    auto pressed = [](bool down, double opacity) { return Rectangle().opacity(opacity).animation(linearSecond, down); };
    AnimatedTree animated(pressed(false, 1));
    // No withAnimation here: down going from false to true is enough for the modifier to animate
    // the fade from 1 to 0.
    animated.tree().setRoot(pressed(true, 0));
    animated.tree().layout({100, 100});
    animated.at(0.5);
    EXPECT_NEAR(drawnOpacity(animated.tree()), 0.5, 0.02);

    animated.at(2);
    // down stays true while the opacity goes back to 1, so the modifier must not animate and the
    // new value shows at once.
    animated.tree().setRoot(pressed(true, 1));
    animated.tree().layout({100, 100});
    EXPECT_EQ(drawnOpacity(animated.tree()), 1);
}

TEST(Timelines, PeriodicTimelinesEvaluateAtEachPeriodAndContinuousOnesEachFrame)
{
    // Both closures write to these locals by reference on every evaluation, so they are declared
    // before the tree and outlive it.
    int periodicEvaluations = 0;
    std::vector<double> continuousTimes;
    AnimatedTree animated(ZStack({
        TimelineView(TimelineSchedule::periodic(1),
                     [&](double now) {
                         ++periodicEvaluations;
                         return Rectangle().frame(FixedFrame{10 + std::floor(now), 10}).testTag("seconds");
                     }),
        TimelineView(TimelineSchedule::everyFrame(),
                     [&](double now) {
                         continuousTimes.push_back(now);
                         return View();
                     }),
    }));
    // The first layout evaluates the periodic timeline once, and before one second has passed it
    // must not be evaluated again.
    animated.at(0.9);
    EXPECT_EQ(periodicEvaluations, 1);
    EXPECT_EQ(frameOf(animated.tree(), "seconds").width(), 10);
    animated.at(2.5);
    // Evaluated at 0, 1 and 2 seconds, so three times. The last one saw a time of about 2, which
    // gives a width of 10 + 2 = 12.
    EXPECT_EQ(periodicEvaluations, 3);
    EXPECT_EQ(frameOf(animated.tree(), "seconds").width(), 12);
    // About sixty frames a second for 2.5 seconds are some 150 evaluations, and the last one lies
    // within a frame of the current time.
    EXPECT_GT(continuousTimes.size(), 140u);
    EXPECT_NEAR(continuousTimes.back(), 2.5, 0.02);
}

} // namespace
} // namespace tavlo::ui
