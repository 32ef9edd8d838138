// The zoomable image: fitted first, zoomed about the pointer by Ctrl+wheel and by a pinch within
// its limits, panned by the wheel and a drag without showing past its edges; Live Text over it,
// selected and copied, or inert.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/CopyTextAction.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"
#include "Platform/UI/Drawing/ZoomableImage.h"
#include "Platform/UI/Windows/ZoomableImageWidget.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// An opaque white bitmap, since each byte is 0xff. The tests look only at where the picture lies
// and how large it is drawn, so its content does not matter.
Image pictureOf(int width, int height)
{
    // Rows are packed without padding, four bytes a pixel: 800 x 200 gives 3200 bytes a row and
    // 640000 in all. The width is widened before the multiplication, so the product is not
    // computed in int.
    auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{width, height, static_cast<std::size_t>(width) * 4, {}});
    bitmap->pixels.assign(bitmap->bytesPerRow * static_cast<std::size_t>(height), 0xff);
    return Image::fromBitmap(bitmap);
}

// The harness must stay declared before the reference: members are initialised in declaration
// order, and the widget is looked up inside the harness's own.
struct Zoomable {
    WidgetHarness harness;
    ZoomableImageWidget& widget;

    // The hosted widget has to exist once the harness is constructed, because the result of
    // findChild is dereferenced at once.
    explicit Zoomable(Image image)
        : harness(ZoomableImage({.image = std::move(image), .accessibilityLabel = "Image"}).frame(FixedFrame{400, 200}), {400, 200}),
          widget(*harness.widget().findChild<ZoomableImageWidget*>())
    {
    }

    // Qt counts 120 units to a wheel notch; positive notches zoom in with Ctrl, negative ones zoom
    // out or pan down. The event is delivered before the call returns, so a test can read scale
    // and origin right after it.
    void wheel(QPointF at, int notches, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(at, widget.mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }

    // Where the image's point under `at` lies in image pixels.
    QPointF imagePointAt(QPointF at) const { return (at - widget.origin()) / widget.scale(); }
};

TEST(ZoomableImageTest, FitsFirstAndZoomsAboutThePointerWithinItsLimits)
{
    // The width decides the fit: 400 / 800 = 0.5 against 200 / 200 = 1. The picture then shows 100
    // points tall, which leaves 50 above and 50 below.
    Zoomable zoomable(pictureOf(800, 200));
    EXPECT_DOUBLE_EQ(zoomable.widget.scale(), 0.5) << "800 pixels fit 400 points";
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, 50)) << "centred on the axis it does not fill";

    QPointF pointer(300, 100);
    // Image pixel (600, 100): (300 - 0) / 0.5 and (100 - 50) / 0.5. At scale 0.78125 the picture
    // is 625 points wide, so its left edge can move to 300 - 600 * 0.78125 = -168.75 without
    // baring the right edge at -225.
    QPointF under = zoomable.imagePointAt(pointer);
    zoomable.wheel(pointer, 2, Qt::ControlModifier);
    EXPECT_NEAR(zoomable.widget.scale(), 0.5 * 1.25 * 1.25, 1e-9);
    EXPECT_NEAR(zoomable.imagePointAt(pointer).x(), under.x(), 1e-6) << "the point under the pointer stays put";

    // The value of 100 asks for far more than the maximum in a single event, so the exact 8 can
    // only come from the limit.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, pointer, pointer,
                              zoomable.widget.mapToGlobal(pointer), 100.0, QPointF(), 0);
    QApplication::sendEvent(&zoomable.widget, &pinch);
    EXPECT_DOUBLE_EQ(zoomable.widget.scale(), 8) << "a pinch past the maximum stops at eight pixels per point";

    // From 8 down to 0.5 is a factor of 16, which takes 13 notches of 1.25; forty overshoot the
    // fit for certain.
    zoomable.wheel(pointer, -40, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoomable.widget.scale(), 0.5) << "zooming out stops at the fit";
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, 50));
}

// A bound image's host fits it from the reported size: the first size, taken as the widget shows,
// is reported too.
TEST(ZoomableImageTest, ABoundImageReportsItsFirstSizeToItsHost)
{
    // Declared before the harness, whose callback refers to it, so that it outlives the harness.
    std::vector<Size> reported;
    WidgetHarness harness(ZoomableImage({.image = pictureOf(800, 400),
                                         .accessibilityLabel = "Image",
                                         .magnification = 1.0,
                                         .onFrameChanged = [&reported](Size visible) { reported.push_back(visible); }})
                              .frame(FixedFrame{400, 200}),
                          {400, 200});
    ASSERT_FALSE(reported.empty());
    // The size reported is the view's, not the picture's 800 x 400. Only the last report is
    // compared, so earlier ones may differ.
    EXPECT_EQ(reported.back(), (Size{400, 200}));
}

TEST(ZoomableImageTest, PansAZoomedPictureByWheelAndDragNeverPastItsEdges)
{
    Zoomable zoomable(pictureOf(400, 200));
    zoomable.wheel({200, 100}, 1, Qt::NoModifier);
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, 0)) << "a fitted picture does not pan";

    // The picture now measures 800 x 400 in a view of 400 x 200, so its origin may range from
    // (-400, -200) to (0, 0).
    zoomable.widget.zoom(2, {0, 0});
    QTest::mousePress(&zoomable.widget, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(&zoomable.widget, {40, 70});
    QTest::mouseRelease(&zoomable.widget, Qt::LeftButton, {}, {40, 70});
    EXPECT_EQ(zoomable.widget.origin(), QPointF(-60, -30));

    // This drag moves by (200, 200) from (-60, -30), which unchecked would put the origin at (140,
    // 170).
    QTest::mousePress(&zoomable.widget, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(&zoomable.widget, {300, 300});
    QTest::mouseRelease(&zoomable.widget, Qt::LeftButton, {}, {300, 300});
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, 0)) << "the left and top edges stop the pan";

    // The lowest origin is 200 - 400 = -200. The horizontal origin stays at 0, as the notches are
    // vertical.
    zoomable.wheel({200, 100}, -40, Qt::NoModifier);
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, -200)) << "the wheel pans down to the bottom edge";
}

// Two lines of words and a code in a 400 x 200 picture, zoomed twice over in a view of that size,
// under a key monitor that takes every key, as the panel's does.
struct LiveTextImage {
    // This and the key count come before the harness because its callbacks write to them through
    // `this`; for the same reason a LiveTextImage must stay where it was constructed.
    std::vector<std::string> copied;
    int keysTakenAbove = 0;
    WidgetHarness harness;
    ZoomableImageWidget& widget;

    explicit LiveTextImage(bool interactive)
        : harness(ZoomableImage({.image = pictureOf(400, 200),
                                 .accessibilityLabel = "Image",
                                 .text = {.words = {{"Harbour", {{10, 10}, {80, 20}}, 0},
                                                    {"lights", {{100, 10}, {60, 20}}, 0},
                                                    {"at", {{10, 50}, {20, 20}}, 1},
                                                    {"dusk", {{40, 50}, {50, 20}}, 1}},
                                          .codes = {{"https://example.org/tide", {{120, 40}, {30, 30}}}}},
                                 .textInteractive = interactive})
                      .environment(env::copyText, CopyTextAction([this](const std::string& text) { copied.push_back(text); }))
                      .onKeyMonitor([this](const KeyPress&) {
                          // Counts the keys that the picture did not take first.
                          ++keysTakenAbove;
                          return true;
                      })
                      .frame(FixedFrame{400, 200}),
                  {400, 200}),
          widget(*harness.widget().findChild<ZoomableImageWidget*>())
    {
        // Zooming about the top left corner keeps the origin at (0, 0), so picture pixel (x, y)
        // lies at widget point (2x, 2y). `drag` counts on this, and it holds only until the
        // picture is panned.
        widget.zoom(2, {0, 0});
    }

    // A drag between two points of the picture, in its pixels.
    void drag(QPointF from, QPointF to)
    {
        // With equal ends this is a plain click.
        QTest::mousePress(&widget, Qt::LeftButton, {}, (from * 2).toPoint());
        QTest::mouseMove(&widget, (to * 2).toPoint());
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, (to * 2).toPoint());
    }
};

TEST(ZoomableImageLiveTextTest, ADragSelectsWordsInReadingOrderAndCtrlCCopiesThemPastTheWindowsKeys)
{
    struct Case {
        QPointF from;
        QPointF to;
        const char* copied;
    };
    // The first case drags backwards, from "lights" to "Harbour". The second crosses to the next
    // line, which puts a newline in the copy. The third goes upwards and ends right of "lights",
    // on no word, yet takes "lights" and the whole start of the second line up to "dusk".
    const Case cases[] = {
        {{120, 20}, {20, 20}, "Harbour lights"},
        {{20, 20}, {60, 60}, "Harbour lights\nat dusk"},
        {{60, 60}, {190, 15}, "lights\nat dusk"},
    };
    // One image serves all cases, so each drag must replace the selection before it. As the
    // expected texts differ, a copy that did not happen would leave the previous text last and
    // fail the comparison.
    LiveTextImage image(true);
    for (const Case& each : cases) {
        image.drag(each.from, each.to);
        QTest::keyClick(&image.widget, Qt::Key_C, Qt::ControlModifier);
        ASSERT_FALSE(image.copied.empty()) << each.copied;
        EXPECT_EQ(image.copied.back(), each.copied);
    }
    EXPECT_EQ(image.keysTakenAbove, 0) << "Ctrl+C reaches the picture that holds the selection";
    EXPECT_EQ(image.widget.origin(), QPointF(0, 0)) << "a drag from a word selects, it does not pan";

    // Picture point (180, 90) lies outside the four words and the code.
    image.drag({180, 90}, {180, 90});
    EXPECT_FALSE(image.widget.textOverlay().selection()) << "a press beside the words clears the selection";
    QTest::keyClick(&image.widget, Qt::Key_C, Qt::ControlModifier);
    // Still one copy for each of the three cases above.
    EXPECT_EQ(image.copied.size(), 3U);
    EXPECT_EQ(image.keysTakenAbove, 1) << "without a selection Ctrl+C is the window's";
}

// As a user copies: the window delivers Ctrl+C to the widget holding its keyboard focus, after
// the turns that follow the press have run (the view tree hears of Qt's focus moving).
TEST(ZoomableImageLiveTextTest, APressOnAWordKeepsTheKeyboardSoTheWindowsCtrlCCopiesTheSelection)
{
    LiveTextImage image(true);
    // Focus starts on the surrounding view widget, so the press itself has to move it to the
    // picture.
    image.harness.widget().setFocus();
    image.harness.settle();
    image.drag({20, 20}, {120, 20});
    image.harness.settle();
    // The window's own record of its focus child, which does not depend on the window being
    // active.
    QWidget* focused = image.harness.widget().window()->focusWidget();
    ASSERT_EQ(focused, &image.widget);
    QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(image.copied.size(), 1U);
    EXPECT_EQ(image.copied.back(), "Harbour lights");
}

TEST(ZoomableImageLiveTextTest, AClickOnACodeCopiesItsPayloadAndInertTextTakesNoPress)
{
    LiveTextImage image(true);
    // The code covers x 120 to 150 and y 40 to 70. The first drag ends inside it, the second
    // outside; since the second copies nothing, the copy cannot happen at the press.
    image.drag({135, 55}, {140, 60});
    image.drag({135, 55}, {180, 90});
    EXPECT_EQ(image.copied, std::vector<std::string>{"https://example.org/tide"}) << "a press that leaves the code copies nothing";

    LiveTextImage inert(false);
    inert.drag({135, 55}, {135, 55});
    // The press lands on "Harbour", which would start a selection in interactive text. Here the 30
    // picture pixels to the left become a pan of 60 points.
    inert.drag({50, 20}, {20, 20});
    EXPECT_TRUE(inert.copied.empty());
    EXPECT_FALSE(inert.widget.textOverlay().selection());
    EXPECT_EQ(inert.widget.origin(), QPointF(-60, 0)) << "a drag over inert text pans the picture";
}

TEST(ZoomableImageTest, AButtonFloatingOverThePictureTakesItsClicksAndThePictureTheRest)
{
    int taps = 0;
    WidgetHarness harness(
        ZStack(Alignment::bottomTrailing,
               {ZoomableImage({.image = pictureOf(400, 200), .accessibilityLabel = "Image"}),
                Button([&] { ++taps; }, Text("Zoom")).frame(FixedFrame{60, 30}).environment(env::floatsOverHostedWidgets, true)})
            .frame(FixedFrame{400, 200}),
        {400, 200});
    // The button fills x 340 to 400 and y 170 to 200, and this is its middle.
    harness.click({370, 185});
    EXPECT_EQ(taps, 1);
    const ZoomableImageWidget& widget = *harness.widget().findChild<ZoomableImageWidget*>();
    // The picture is a widget of its own, and Qt gives a widget no mouse events outside its mask,
    // so the button's place must be cut out of it. An unset mask is empty and contains no point,
    // so the two checks below also show that one was set.
    EXPECT_FALSE(widget.mask().contains(QPoint(370, 185)));
    EXPECT_TRUE(widget.mask().contains(QPoint(330, 185))) << "beside the button the picture still takes the pointer";
    EXPECT_TRUE(widget.mask().contains(QPoint(370, 165)));
}

} // namespace
} // namespace tavlo::ui
