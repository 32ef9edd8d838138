// Motion at both ends of a clip's life in the panel: what a finished paste plays and whether the
// pasted clip's picture departs, the flight's curve, and the arrival dot of a clip that arrives
// while the panel is held open behind another window.
#include "PanelControllerTesting.h"

#include "Platform/UI/Animation/Transaction.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/DepartAnimator.h"
#include "TavloPanelUI/Sounds/PanelSoundPlaying.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// Keeps the sounds in the order played, so a test can tell one sound from none or from two.
class RecordingSounds final : public PanelSoundPlaying {
public:
    void play(PanelSound sound) override { played.push_back(sound); }
    std::vector<PanelSound> played;
};

// A panel window at (100, 200) on the screen whose "tavlo.departRoot" starts 10 points into the
// content; the content starts 5 points into the window. Snapshots are one pixel per point.
class PlacedWindow final : public ui::WindowPlacement {
public:
    ui::Point pointerLocation() const override { return {}; }
    std::optional<ui::Point> position() const override { return ui::Point{100, 200}; }
    void setPosition(ui::Point) override { }
    // First of three conversions from the cell to the screen. The cell at (0, 40) becomes (10, 50)
    // in the content. Any other space name has no place here and gives nullopt.
    std::optional<ui::Rect> contentRect(std::string_view space, const ui::Rect& rect) const override
    {
        if (space != "tavlo.departRoot")
            return std::nullopt;
        return ui::Rect{{rect.minX() + 10, rect.minY() + 10}, rect.size};
    }
    // Second conversion: (10, 50) in the content becomes (15, 55) in the window.
    std::optional<ui::Rect> windowRect(const ui::Rect& content) const override
    {
        return ui::Rect{{content.minX() + 5, content.minY() + 5}, content.size};
    }
    // Last conversion: (15, 55) in the window becomes (115, 255) on the screen. The size stays the
    // same through all three.
    std::optional<ui::Rect> screenRect(const ui::Rect& window) const override
    {
        return ui::Rect{{window.minX() + 100, window.minY() + 200}, window.size};
    }
    std::optional<ui::Rect> frame() const override { return ui::Rect{{100, 200}, {600, 400}}; }
    std::optional<ui::Rect> visibleFrame() const override { return screen; }
    // Records the requested rectangle and builds a new bitmap per call, so each snapshot has an
    // identity of its own. The tests rely on this to tell one flight from the next.
    std::optional<ui::Image> snapshot(const ui::Rect& content) const override
    {
        snapshots.push_back(content);
        auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{static_cast<std::int32_t>(content.width()),
                                                              static_cast<std::int32_t>(content.height()),
                                                              static_cast<std::size_t>(content.width()) * 4,
                                                              {}});
        // The buffer's size comes from the bitmap's own fields: a 300 by 48 cell has 1,200 bytes
        // per row and 57,600 in all. Each byte is 255, which makes the picture opaque white.
        bitmap->pixels.assign(bitmap->bytesPerRow * static_cast<std::size_t>(bitmap->height), 255);
        return ui::Image::fromBitmap(std::move(bitmap));
    }

    // Can be reset by a test to stand for a window that is on no screen.
    std::optional<ui::Rect> screen = ui::Rect{{0, 0}, {1440, 900}};
    // Mutable because snapshot() is const but still has to record its calls.
    mutable std::vector<ui::Rect> snapshots;
};

// Sets up all that a departure needs: a placed window, a destination, a source cell for clip 1,
// and motion not reduced. Each test then takes away or changes one condition at a time.
class PanelMotionTest : public PanelControllerTest {
protected:
    PanelMotionTest()
    {
        PanelPlatform withMotion = platform();
        // Reads the field at each call, so a test can switch reduced motion after the controller
        // has been made.
        withMotion.reducesMotion = [this] { return reducesMotion; };
        controller = PanelController::make(app, PanelTiming::standard(clock), withMotion, nullptr, sounds);
        app->preferences->soundsEnabled.set(true);
        // The controller must not keep the window alive through this: a test below drops the
        // fixture's pointer and expects that no further flight starts.
        controller->departRoot = window;
        controller->shellActions.setNotifying(PanelShellActions{.departTarget = [] { return ui::Rect{{1000, 700}, {200, 100}}; }});
        // The source belongs to clip 1 alone, and its rectangle is in the depart root's space, not
        // the content's or the screen's.
        controller->departSource.set(DepartSource{clip(1), ui::Rect{{0, 40}, {300, 48}}});
    }

    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<PlacedWindow> window = std::make_shared<PlacedWindow>();
    bool reducesMotion = false;
};

TEST_F(PanelMotionTest, APasteSoundsAndASinglePastedClipOfAtMostTenMebibytesDeparts)
{
    const ActionResult pasted = ActionResult::pasted(PasteOutcome::pasted());
    const auto sized = [](std::uint32_t number, std::int64_t bytes) {
        ClipSummary clip = summary(number);
        clip.byteSize = bytes;
        return clip;
    };
    // The sound and the departure are expected separately, since a paste can sound without its
    // picture leaving.
    struct Case {
        const char* name;
        ActionResult result;
        std::optional<ClipSummary> summary;
        std::size_t count;
        bool reducesMotion;
        bool sounds;
        bool departs;
    };
    // Each row after the first changes one thing in it, so a different outcome has a single cause.
    // The size limit is inclusive: 10 × 1,024 × 1,024 is 10,485,760 bytes, which departs, and one
    // byte more does not.
    const Case cases[] = {
        {"one pasted clip", pasted, sized(1, 100), 1, false, true, true},
        {"two clips", pasted, sized(1, 100), 2, false, true, false},
        {"copied only", ActionResult::pasted(PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted)), sized(1, 100), 1, false,
         true, false},
        {"reduce motion", pasted, sized(1, 100), 1, true, true, false},
        {"10,485,760 bytes", pasted, sized(1, 10'485'760), 1, false, true, true},
        {"one byte more", pasted, sized(1, 10'485'761), 1, false, true, false},
        {"a clip not in the results", pasted, std::nullopt, 1, false, true, false},
        {"another clip's source", pasted, sized(2, 100), 1, false, true, false},
        {"a failure", ActionResult::failed({UserFacingIssue::Code::unknown, std::nullopt}), sized(1, 100), 1, false, false, false},
        {"done", ActionResult::done(), sized(1, 100), 1, false, false, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        sounds->played.clear();
        // Every departure snapshots the cell anew: a new picture tells a new flight.
        const auto& flight = controller->departAnimator->flight();
        // Null until a first flight has started. The flight of an earlier row stays in place, so
        // its mere presence proves nothing and the picture's identity has to be compared. The
        // reference above follows the animator's current flight, so the check after the call sees
        // the new one.
        const void* before = flight ? flight->image.identity() : nullptr;
        reducesMotion = testCase.reducesMotion;
        controller->playActionFeedback(testCase.result, testCase.summary, testCase.count);
        EXPECT_EQ(sounds->played.size(), testCase.sounds ? 1u : 0u);
        EXPECT_EQ(flight && flight->image.identity() != before, testCase.departs);
    }
}

// Calls startDeparture directly, without a paste result, to look at the flight's geometry, its
// picture and the conditions without which none starts.
TEST_F(PanelMotionTest, TheFlightStartsAtTheCellOnTheScreenAndEndsAtTheDestinationsMiddle)
{
    // Set before the departure because the flight carries the capture setting with it, as checked
    // below.
    app->preferences->hidePanelFromScreenCapture.set(true);
    controller->startDeparture(summary(1));
    const auto& flight = controller->departAnimator->flight();
    ASSERT_TRUE(flight);
    // The cell's origin (0, 40) passes through (10, 50) in the content and (15, 55) in the window
    // before it reaches the screen.
    EXPECT_EQ(flight->path.source, (ui::Rect{{115, 255}, {300, 48}})) << "root 10, content 5, screen (100, 200)";
    // The middle of the destination: 1000 + 200 / 2 and 700 + 100 / 2.
    EXPECT_EQ(flight->path.end, (ui::Point{1100, 750}));
    EXPECT_EQ(flight->image.pixelSize(), (ui::Size{300, 48}));
    EXPECT_EQ(window->snapshots, (std::vector{ui::Rect{{10, 50}, {300, 48}}})) << "the snapshot is of the content";
    EXPECT_TRUE(flight->hidesFromCapture);

    // With no visible frame the curve has no screen middle to bend toward. It bends toward (265,
    // 279) instead, the middle of the start rectangle.
    window->screen.reset();
    controller->startDeparture(summary(1));
    ASSERT_TRUE(controller->departAnimator->flight());
    EXPECT_EQ(controller->departAnimator->flight()->path,
              DepartAnimator::path({{115, 255}, {300, 48}}, ui::Rect{{1000, 700}, {200, 100}}, {{115, 255}, {300, 48}}))
        << "without a screen the bounds are the start itself";

    // Every flight snapshots the cell anew: the last picture stays while no flight starts.
    const void* last = controller->departAnimator->flight()->image.identity();
    // Empty shell actions hold no departTarget, so the flight has nowhere to end while the window
    // is still there.
    controller->shellActions.setNotifying(PanelShellActions{});
    controller->startDeparture(summary(1));
    window.reset();
    // A destination is given again, so the dropped window is the only thing left that can stop
    // this flight.
    controller->shellActions.setNotifying(PanelShellActions{.departTarget = [] { return ui::Rect{{0, 0}, {10, 10}}; }});
    controller->startDeparture(summary(1));
    EXPECT_EQ(controller->departAnimator->flight()->image.identity(), last) << "no destination, then no window";
}

TEST(DepartAnimator, TheCurveBendsFortyPointsTowardTheMiddleOfTheBounds)
{
    // The middle of these bounds, (500, 500), is the point the curve bends toward.
    const ui::Rect bounds{{0, 0}, {1000, 1000}};
    // From (100, 100) to (300, 100): the midpoint (200, 100) lies 400 below the bounds' middle.
    const std::optional<DepartPath> path = DepartAnimator::path({{90, 90}, {20, 20}}, ui::Rect{{290, 90}, {20, 20}}, bounds);
    ASSERT_TRUE(path);
    // From the midpoint to the bounds' middle is (300, 400), a distance of 500. Scaled to 40
    // points that is (24, 32), so the control point is (224, 132).
    EXPECT_EQ(path->control, (ui::Point{200 + 300 * 40 / 500.0, 100 + 400 * 40 / 500.0}));
    // The path runs between the rectangles' centres, not their corners: (90, 90) with a size of 20
    // starts at (100, 100).
    EXPECT_EQ(path->point(0), (ui::Point{100, 100}));
    EXPECT_EQ(path->point(1), (ui::Point{300, 100}));
    EXPECT_EQ(path->point(7), path->point(1)) << "t is clamped";

    // Start, end and the bounds' middle coincide here. The direction to bend in has length zero
    // and cannot be scaled to 40 points, so the control point has to stay on the midpoint.
    const std::optional<DepartPath> centred = DepartAnimator::path({{490, 490}, {20, 20}}, ui::Rect{{490, 490}, {20, 20}}, bounds);
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->control, (ui::Point{500, 500})) << "the midpoint is the bounds' middle";

    // No path comes from a missing destination, nor, in the next two checks, from a source without
    // width or with an infinite coordinate.
    EXPECT_FALSE(DepartAnimator::path({{0, 0}, {20, 20}}, std::nullopt, bounds));
    EXPECT_FALSE(DepartAnimator::path({{0, 0}, {0, 20}}, ui::Rect{{0, 0}, {1, 1}}, bounds));
    EXPECT_FALSE(DepartAnimator::path({{std::numeric_limits<double>::infinity(), 0}, {20, 20}}, ui::Rect{{0, 0}, {1, 1}}, bounds));
}

// markArrivals takes the previous first clip and then the current one. A dot needs a current first
// clip that differs from the previous one, in a panel that is held open and is not the key window.
TEST_F(PanelControllerTest, ANewFirstClipShowsTheArrivalDotOnlyWhileThePanelIsHeldOpenBehindAnotherWindow)
{
    controller = make();
    PanelModel& model = panel();
    model.phase.set(PanelModel::Phase::visible);
    model.setKeepOpen(true);
    model.isKey.set(true);
    controller->markArrivals(clip(1), clip(2));
    EXPECT_TRUE(controller->arrivals.get().empty()) << "the user is typing in the panel";

    model.isKey.set(false);
    // The list became empty, and then the first clip stayed the same: neither is an arrival.
    controller->markArrivals(clip(1), std::nullopt);
    controller->markArrivals(clip(2), clip(2));
    EXPECT_TRUE(controller->arrivals.get().empty()) << "no new first clip";
    // A first clip in a list that was empty before counts as new.
    controller->markArrivals(std::nullopt, clip(2));
    EXPECT_EQ(controller->arrivals.get(), std::unordered_set{clip(2)});

    advance(Duration::seconds(1));
    // The same clip arrives again at 1 s while its dot is showing. This must neither restart the
    // running timer nor start another.
    controller->markArrivals(clip(3), clip(2));
    // The time is now 2.1 s. Had the second arrival restarted the timer, the dot would stay until
    // 3 s.
    advance(Duration::milliseconds(1'100));
    EXPECT_TRUE(controller->arrivals.get().empty()) << "the dot goes 2 s after the first arrival";
    controller->markArrivals(clip(3), clip(2));
    // The third arrival came at 2.1 s and it is now 3.5 s. A timer of the second arrival's own
    // would have ended at 3 s and taken this dot with it.
    advance(Duration::milliseconds(1'400));
    EXPECT_EQ(controller->arrivals.get(), std::unordered_set{clip(2)}) << "the second arrival started no timer of its own";
    // Now 4.2 s, just past the third arrival's own end at 4.1 s.
    advance(Duration::milliseconds(700));
    EXPECT_TRUE(controller->arrivals.get().empty());
}

TEST_F(PanelControllerTest, TheArrivalDotFadesOutWhenItsTimeIsUp)
{
    controller = make();
    PanelModel& model = panel();
    model.phase.set(PanelModel::Phase::visible);
    model.setKeepOpen(true);
    controller->markArrivals(std::nullopt, clip(2));
    ASSERT_FALSE(controller->arrivals.get().empty());
    // Stays empty if the dot is removed without an animation, which the last check would then
    // report.
    std::optional<ui::Animation> removal;
    // Subscribed after the dot has appeared, so that it is the removal that gets recorded. The
    // animation is read inside the observer because it belongs to the transaction in which the
    // change is made.
    const Subscription watch = controller->arrivals.observe([&](const auto&) { removal = ui::currentTransactionAnimation(); });
    advance(Duration::seconds(2));
    ASSERT_TRUE(controller->arrivals.get().empty());
    EXPECT_EQ(removal, TavloMotion::fadeOut().animation());
}

} // namespace
} // namespace tavlo::testing
