// The zoomable image: fitted first, zoomed about the pointer by Ctrl+wheel and by a pinch within
// its limits, panned by the wheel and a drag without showing past its edges.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/ZoomableImage.h"
#include "Platform/UI/ZoomableImageWidget.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

Image pictureOf(int width, int height)
{
    auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{width, height, static_cast<std::size_t>(width) * 4, {}});
    bitmap->pixels.assign(bitmap->bytesPerRow * static_cast<std::size_t>(height), 0xff);
    return Image::fromBitmap(bitmap);
}

struct Zoomable {
    WidgetHarness harness;
    ZoomableImageWidget& widget;

    explicit Zoomable(Image image)
        : harness(ZoomableImage({.image = std::move(image), .accessibilityLabel = "Image"}).frame(FixedFrame{400, 200}), {400, 200}),
          widget(*harness.widget().findChild<ZoomableImageWidget*>())
    {
    }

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
    Zoomable zoomable(pictureOf(800, 200));
    EXPECT_DOUBLE_EQ(zoomable.widget.scale(), 0.5) << "800 pixels fit 400 points";
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, 50)) << "centred on the axis it does not fill";

    QPointF pointer(300, 100);
    QPointF under = zoomable.imagePointAt(pointer);
    zoomable.wheel(pointer, 2, Qt::ControlModifier);
    EXPECT_NEAR(zoomable.widget.scale(), 0.5 * 1.25 * 1.25, 1e-9);
    EXPECT_NEAR(zoomable.imagePointAt(pointer).x(), under.x(), 1e-6) << "the point under the pointer stays put";

    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, pointer, pointer, zoomable.widget.mapToGlobal(pointer),
                              100.0, QPointF(), 0);
    QApplication::sendEvent(&zoomable.widget, &pinch);
    EXPECT_DOUBLE_EQ(zoomable.widget.scale(), 8) << "a pinch past the maximum stops at eight pixels per point";

    zoomable.wheel(pointer, -40, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoomable.widget.scale(), 0.5) << "zooming out stops at the fit";
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, 50));
}

TEST(ZoomableImageTest, PansAZoomedPictureByWheelAndDragNeverPastItsEdges)
{
    Zoomable zoomable(pictureOf(400, 200));
    zoomable.wheel({200, 100}, 1, Qt::NoModifier);
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, 0)) << "a fitted picture does not pan";

    zoomable.widget.zoom(2, {0, 0});
    QTest::mousePress(&zoomable.widget, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(&zoomable.widget, {40, 70});
    QTest::mouseRelease(&zoomable.widget, Qt::LeftButton, {}, {40, 70});
    EXPECT_EQ(zoomable.widget.origin(), QPointF(-60, -30));

    QTest::mousePress(&zoomable.widget, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(&zoomable.widget, {300, 300});
    QTest::mouseRelease(&zoomable.widget, Qt::LeftButton, {}, {300, 300});
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, 0)) << "the left and top edges stop the pan";

    zoomable.wheel({200, 100}, -40, Qt::NoModifier);
    EXPECT_EQ(zoomable.widget.origin(), QPointF(0, -200)) << "the wheel pans down to the bottom edge";
}

} // namespace
} // namespace tavlo::ui
