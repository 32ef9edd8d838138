// Drags out of and into a shown view widget: the one Qt data object of a drag offers its public
// types only and hands over bytes filled in while the drag lasts; drop delegates hear entering,
// moves, leaving and the drop, and read private types only from this process's own drags; a drag
// source starts one drag per gesture through the window's starter; window wheel monitors see the
// wheel before any view and consume it only when they say so.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/DragDrop/DragSource.h"
#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/DragDrop/QtDragMimeData.h"
#include "Platform/UI/Drawing/RasterImage.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Input/ScrollWheelEvent.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/ViewTree.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointingDevice>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// Sends hand-made Qt drag, drop and wheel events, and simulated pointer gestures, to a view widget
// held by a WidgetHarness, then checks what the receiving code recorded. For drops the path runs
// from the event through the widget into the closures of DelegateLog, whose event list is compared
// in order. For drags out, a RecordingStarter placed in the environment keeps the requests instead
// of running a drag, so the test itself must report the end of one. The views hold closures that
// point at the tests' local logs and counters, which is why those are declared before the harness.
constexpr std::string_view privateType = "com.pemtar.tavlo.clip-ids";

// Announces the public type with std::nullopt, so it is on offer while its bytes are still to
// come; the private type carries its bytes from the start.
std::shared_ptr<DragContent> sampleContent()
{
    auto content = std::make_shared<DragContent>();
    content->setPublic("text/plain;charset=utf-8", std::nullopt);
    content->setPrivate(std::string(privateType), "id-1");
    return content;
}

TEST(DragMimeDataTest, OffersPublicTypesOnlyAndHandsOverBytesFilledLater)
{
    // The test keeps its own pointer to the content it gives the mime object. Filling the content
    // in afterwards can therefore show up through an object built earlier.
    const std::shared_ptr<DragContent> content = sampleContent();
    const QtDragMimeData mime(content);
    EXPECT_EQ(mime.formats(), QStringList{"text/plain;charset=utf-8"});
    // A private type must stay out of the format list, the hasFormat query and the data itself,
    // because a receiver can ask for a type by name without reading the list.
    EXPECT_FALSE(mime.hasFormat(QString::fromStdString(std::string(privateType))));
    EXPECT_TRUE(mime.data(QString::fromStdString(std::string(privateType))).isEmpty());
    EXPECT_TRUE(mime.data("text/plain;charset=utf-8").isEmpty()) << "not filled in yet";
    content->setPublic("text/plain;charset=utf-8", "loaded");
    EXPECT_EQ(mime.data("text/plain;charset=utf-8"), QByteArray("loaded"));
}

// Records the calls a drop delegate receives as short strings. The closures capture this, so the
// log must stay in place and outlive each view that holds its delegate. Because accepts is read at
// each validation, changing it also affects a delegate already handed out.
struct DelegateLog {
    std::vector<std::string> events;
    bool accepts = true;

    std::shared_ptr<const DropDelegate> delegate()
    {
        // A "-" in the log means the delegate was called but could not read the private type,
        // which an empty string would not show as clearly.
        const auto read = [](const DropInfo& info) { return info.data(std::string(privateType)).value_or("-"); };
        return std::make_shared<const DropDelegate>(DropDelegate{
            .validateDrop = [this](const DropInfo&) { return accepts; },
            .dropEntered = [this, read](const DropInfo& info) { events.push_back("entered " + read(info)); },
            .dropExited = [this](const DropInfo&) { events.push_back("exited"); },
            .performDrop =
                [this, read](const DropInfo& info) {
                    // The suffix comes from the modifiers in the drop's own info. The moves in
                    // these tests carry none, so " ctrl" can only stem from the drop event.
                    events.push_back("dropped " + read(info) + (info.modifiers().contains(EventModifiers::ctrl) ? " ctrl" : ""));
                    return true;
                },
        });
    }
};

// A 100 × 40 target on the left half of a 200 × 40 window.
View dropTargetView(DelegateLog& log)
{
    // With no spacing, x alone decides the target: 0 to 100 is over it, 100 to 200 is over a plain
    // rectangle that takes no drops.
    return HStack(HStackLayout{.spacing = 0},
                  {onDrop(Rectangle().fill(Color{.alpha = 1}).frame(FixedFrame{100, 40}), {std::string(privateType)}, log.delegate()),
                   Rectangle().fill(Color{.alpha = 1}).frame(FixedFrame{100, 40})});
}

TEST(DropDelegateTest, HearsEnteringMovesLeavingAndTheDropOfOwnDrags)
{
    DelegateLog log;
    WidgetHarness harness(dropTargetView(log), {200, 40});
    const QtDragMimeData mime(sampleContent());
    // x = 150 lies right of the target. Qt sends no drag moves to a widget that ignored the enter
    // event, so refusing here would make the target unreachable for the rest of the drag.
    QDragEnterEvent enter(QPoint(150, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "entering elsewhere still lets the moves come";
    QDragMoveEvent over(QPoint(50, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::CopyAction);
    // Leaving the target inside the same widget produces no Qt leave event; the exit has to be
    // worked out from this move's position.
    QDragMoveEvent away(QPoint(150, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &away);
    EXPECT_FALSE(away.isAccepted());
    QDragMoveEvent back(QPoint(40, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &back);
    // Dropped where the last move was, so no further entering is due before the drop.
    QDropEvent drop(QPointF(40, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&harness.widget(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Traced by x: the enter at 150 logs nothing, 50 enters, 150 exits, 40 enters again, and the
    // drop at 40 ends the list. No "exited" comes between the last entry and the drop.
    EXPECT_EQ(log.events, (std::vector<std::string>{"entered id-1", "exited", "entered id-1", "dropped id-1 ctrl"}));
}

TEST(DropDelegateTest, ARefusingDelegateShowsTheDropForbiddenAndHearsTheLeave)
{
    DelegateLog log;
    // Set before the first event, so the delegate refuses from the start. It is still told of the
    // entry and the exit, since refusing affects only whether the drop is allowed.
    log.accepts = false;
    WidgetHarness harness(dropTargetView(log), {200, 40});
    const QtDragMimeData mime(sampleContent());
    QDragEnterEvent enter(QPoint(50, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &enter);
    QDragMoveEvent refused(QPoint(52, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &refused);
    EXPECT_FALSE(refused.isAccepted()) << "a delegate that refuses shows the drop forbidden";
    // A leave event carries no position, so the widget must remember which target the drag was
    // over to tell its delegate.
    QDragLeaveEvent leave;
    QApplication::sendEvent(&harness.widget(), &leave);
    EXPECT_EQ(log.events, (std::vector<std::string>{"entered id-1", "exited"}));
}

TEST(DropDelegateTest, APrivateTypeOfferedByAnotherApplicationIsNotBelieved)
{
    DelegateLog log;
    WidgetHarness harness(dropTargetView(log), {200, 40});
    // A plain QMimeData stands for a drag from elsewhere: it names the same type and even has
    // bytes for it, but it is not the QtDragMimeData that this process's drags carry.
    QMimeData foreign;
    foreign.setData(QString::fromStdString(std::string(privateType)), "id-9");
    QDragEnterEvent enter(QPoint(50, 20), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &enter);
    QDragMoveEvent over(QPoint(50, 20), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &over);
    // Both events lie over the target at x = 50, so the refusal comes from the origin of the data
    // and not from the position.
    EXPECT_FALSE(over.isAccepted());
    EXPECT_TRUE(log.events.empty());
}

// Takes the place of the window's real drag starter. beginDrag returns at once and keeps the
// request, whereas a real Qt drag would run until the user lets go. Nothing here calls a request's
// ended callback, so the test has to.
class RecordingStarter final : public DragStarter {
public:
    void beginDrag(DragRequest request) override { requests.push_back(std::move(request)); }
    std::vector<DragRequest> requests;
};

TEST(DragSourceTest, StartsOneDragPerGestureWithContentMadeAtTheStart)
{
    auto starter = std::make_shared<RecordingStarter>();
    // Counts how often the content closure runs, to show that content is made only when a drag
    // really starts.
    int made = 0;
    const View source =
        Rectangle().fill(Color{.alpha = 1}).frame(FixedFrame{100, 40}).modifier(DragSource{.minimumDistance = 4, .content = [&made] {
                                                                                               ++made;
                                                                                               return sampleContent();
                                                                                           }});
    WidgetHarness harness(source, {100, 40}, EnvironmentValues().with(env::dragStarter, std::shared_ptr<DragStarter>(starter)));
    // Distances from the press at x = 10 against the minimum of 4: the move to 12 is 2 away and
    // starts nothing, the move to 30 is 20 away and starts the drag, and the move to 40 belongs to
    // the same gesture and must not start a second.
    harness.press({10, 10});
    harness.move({12, 10});
    EXPECT_EQ(made, 0) << "not yet past the distance";
    harness.move({30, 10});
    harness.move({40, 10});
    // Fatal on a mismatch, because the lines below read the first request.
    ASSERT_EQ(starter->requests.size(), 1u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(starter->requests.front().content->privateData(std::string(privateType)), "id-1");
    // Without a preview of its own, the drag shows the view as laid out: a black bar of 100 × 40.
    const std::optional<RasterImage>& image = starter->requests.front().image;
    ASSERT_TRUE(image);
    const double scale = starter->requests.front().imageScale;
    // The image is measured in pixels and the view in points, so imageScale links them: at a scale
    // of 2 the 100 × 40 view gives 200 × 80 pixels.
    EXPECT_EQ(image->width(), static_cast<int>(100 * scale));
    EXPECT_EQ(image->height(), static_cast<int>(40 * scale));
    // The fill sets alpha alone and leaves the other channels at zero, hence opaque black. The
    // centre pixel keeps clear of the edges.
    EXPECT_EQ(image->pixel(image->width() / 2, image->height() / 2), (PixelColor{0, 0, 0, 255}));
    // The drag took the release; its end lets the next gesture drag again.
    starter->requests.front().ended(true);
    harness.release({40, 10});
    // A second gesture after the reported end: one move of 30 points passes the distance at once
    // and adds the second request.
    harness.press({10, 10});
    harness.move({40, 10});
    EXPECT_EQ(starter->requests.size(), 2u);
}

TEST(WindowWheelMonitorTest, SeesTheWindowsWheelFirstAndConsumesOnlyWhenItSays)
{
    std::vector<ScrollWheelEvent> seen;
    bool consume = true;
    // Follows the top of the scrolled content as onGeometry reports it. The value falls as the
    // content moves up, so a smaller number means it has scrolled.
    double rowsTop = 0;
    // 400 points of content in a viewport of 100 leave room to scroll, so an unchanged position
    // later means the wheel was consumed and not that the end was reached.
    const View rows = VStack(VStackLayout{.spacing = 0}, {Rectangle().fill(Color{.alpha = 1}).frame(FixedFrame{100, 400})})
                          .onGeometry("", [&rowsTop](Rect frame) { rowsTop = frame.origin.y; });
    const View root = ScrollView(rows).frame(FixedFrame{100, 100}).onWindowScrollWheel([&](const ScrollWheelEvent& event) {
        seen.push_back(event);
        return consume;
    });
    WidgetHarness harness(root, {100, 100});
    const auto offsetOfRows = [&] { return rowsTop; };
    const double start = offsetOfRows();

    // Kept until the process ends: Qt's device list must not outlive it.
    static const auto* touchpad =
        new QPointingDevice("touchpad", 77, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Scroll, 1, 0);
    // The pixel delta is left empty, so the distance has to come from the angle delta: -80 / 8 =
    // -10 on the x axis.
    QWheelEvent swipe(QPointF(20, 30), QPointF(20, 30), QPoint(), QPoint(-80, 0), Qt::NoButton, {}, Qt::NoScrollPhase, false,
                      Qt::MouseEventNotSynthesized, touchpad);
    QApplication::sendEvent(&harness.widget(), &swipe);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen.front().deltaX, -10) << "angle units by 8";
    EXPECT_TRUE(seen.front().isPrecise);
    EXPECT_EQ(seen.front().location, (Point{20, 30}));

    harness.wheel({20, 30}, 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen.back().isPrecise) << "a whole notch of a mouse";
    EXPECT_EQ(offsetOfRows(), start) << "consumed: nothing scrolled";
    consume = false;
    // The same wheel step as before, with only the monitor's answer changed. The monitor still
    // sees it, which brings the count to 3.
    harness.wheel({20, 30}, 1);
    EXPECT_LT(offsetOfRows(), start) << "passed on: the scroll view scrolled";

    // Another window's wheel is not this window's monitor's.
    QWidget other;
    other.resize(50, 50);
    // A full notch, large enough to be noticed if the monitor listened to the whole application.
    // The count must stay at 3: the swipe, the consumed step and the one passed on.
    QWheelEvent elsewhere(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&other, &elsewhere);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(WindowWheelMonitorTest, AMonitorShownLaterDeepInTheTreeSeesTheWheelInItsOwnPoints)
{
    // Wheel events visit only the parts of the tree that may hold a monitor: one that appears
    // later, nested in stacks beside views without any, must still be found.
    std::vector<Point> seen;
    const auto plain = [] { return Rectangle().fill(Color{.alpha = 1}).frame(FixedFrame{50, 50}); };
    WidgetHarness harness(HStack(HStackLayout{.spacing = 0}, {plain(), plain()}), {100, 50});
    // Sends a wheel event while the tree has no monitor at all, so that anything remembered about
    // where monitors are would now say "nowhere" and must be renewed by the new root.
    harness.wheel({60, 20}, 1);
    harness.widget().tree().setRoot(
        HStack(HStackLayout{.spacing = 0},
               {plain(),
                VStack(VStackLayout{.spacing = 0},
                       {plain().frame(FixedFrame{50, 20}),
                        plain().frame(FixedFrame{50, 30}).onWindowScrollWheel([&](const ScrollWheelEvent& event) {
                            seen.push_back(event.location);
                            return true;
                        })})}));
    // Lays out the new tree first; the monitor's position is needed to find it under the pointer
    // and to convert the point.
    harness.settle();
    harness.wheel({60, 40}, 1);
    ASSERT_EQ(seen.size(), 1u);
    // (60 - 50, 40 - 20) = (10, 20): the x origin comes from the 50-wide view on the left, the y
    // origin from the 20-high one above.
    EXPECT_EQ(seen.front(), (Point{10, 20})) << "the monitor's view starts at (50, 20)";
}

} // namespace
} // namespace tavlo::ui
