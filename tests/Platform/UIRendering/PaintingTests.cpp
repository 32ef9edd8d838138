// Painting checked at single pixels: borders inside the edge one device pixel wide, source-over
// compositing, dash periods, antialiased rounded clips, trimmed and turned arcs, angular gradients
// turning clockwise, shadows, masks, group opacity, images that fit, image memory reused by a
// later frame, paths of rectangles, translucent fills as Qt fills them, small shapes, clipped
// groups, shadowed layers and runs of items drawn from their kept pictures, a large rounded clip
// met again in each repainted area, a large layer painted straight where its mask is opaque, the area a change of drawing reaches, and a
// widget that paints, again only where its drawing changed, or into an image of another resolution.
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"
#include "UITestSupport/WidgetHarness.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/GraphicsContext.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Drawing/PaintCaches.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Windows/QtConversions.h"
#include "Platform/UI/Drawing/QtPainter.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Layout/ZStack.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::PixelNear;
using testing::renderView;

constexpr Color black{0, 0, 0, 1};
constexpr PixelColor whitePixel{255, 255, 255, 255};
constexpr PixelColor blackPixel{0, 0, 0, 255};

RenderOptions at(double scale)
{
    return {.scale = scale, .background = testing::white};
}

// Whether two images of one size hold the same pixels; if not, how many differ and the first.
::testing::AssertionResult samePixels(const QImage& left, const QImage& right)
{
    int differing = 0;
    QPoint first;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            if (left.pixel(x, y) != right.pixel(x, y) && differing++ == 0)
                first = {x, y};
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at " << first.x() << ", " << first.y();
}

// Whether two images of one size differ by no more than `levels` in any channel of any pixel.
::testing::AssertionResult nearPixels(const QImage& left, const QImage& right, int levels)
{
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb l = left.pixel(x, y);
            const QRgb r = right.pixel(x, y);
            const int apart = std::max({std::abs(qRed(l) - qRed(r)), std::abs(qGreen(l) - qGreen(r)), std::abs(qBlue(l) - qBlue(r)),
                                        std::abs(qAlpha(l) - qAlpha(r))});
            if (apart > levels)
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " differs by " << apart << " levels";
        }
    }
    return ::testing::AssertionSuccess();
}

Task<int> workedOn(Executor* elsewhere)
{
    co_await elsewhere->schedule();
    co_return 1;
}

TEST(Painting, WorkAViewAwaitsElsewhereMayComeBackAfterItsFrameIsDrawn)
{
    // A card's text analysis runs on a pool and resumes the view's task on the frame's executor,
    // which the frame may have left long before: that return must land somewhere alive.
    ManualExecutor elsewhere;
    int worked = 0;
    const View view = Rectangle().task(ViewID(std::string("work")), [&]() -> Task<void> { worked = co_await workedOn(&elsewhere); });
    renderView(view, {10, 10});
    ASSERT_EQ(elsewhere.pendingCount(), 1U) << "the task started and awaits the work";
    elsewhere.runUntilIdle();
    renderView(Rectangle(), {10, 10});
    EXPECT_EQ(worked, 1) << "the next frame's end ran the returned work";
}

TEST(Painting, AnInsideBorderCoversExactlyItsWidthInDevicePixels)
{
    struct Case {
        double scale;
        double width;
        int darkRows;
    };
    for (Case test : {Case{2, 0.5, 1}, Case{1, 1, 1}, Case{2, 1, 2}}) {
        SCOPED_TRACE(::testing::PrintToString(test.scale) + "x, width " + ::testing::PrintToString(test.width));
        RasterImage image = renderView(Rectangle().strokeBorder(black, test.width), {20, 20}, at(test.scale));
        int middle = image.width() / 2;
        int last = image.height() - 1;
        for (int row = 0; row < test.darkRows; ++row) {
            EXPECT_THAT(image.pixel(middle, row), PixelNear(blackPixel, 1)) << "row " << row;
            EXPECT_THAT(image.pixel(middle, last - row), PixelNear(blackPixel, 1)) << "row " << last - row;
            EXPECT_THAT(image.pixel(row, middle), PixelNear(blackPixel, 1)) << "column " << row;
        }
        EXPECT_THAT(image.pixel(middle, test.darkRows), PixelNear(whitePixel, 1));
        EXPECT_THAT(image.pixel(middle, last - test.darkRows), PixelNear(whitePixel, 1));
        EXPECT_THAT(image.pixel(test.darkRows, middle), PixelNear(whitePixel, 1));
    }
}

TEST(Painting, ATranslucentFillIsCompositedSourceOver)
{
    Color fill{0.2, 0.4, 0.6, 0.94};
    RasterImage image = renderView(Rectangle().fill(fill), {10, 10}, at(2));
    auto over = [&](double channel) { return static_cast<int>(std::lround(255 * (channel * fill.alpha + (1 - fill.alpha)))); };
    EXPECT_THAT(image.pixel(10, 10), PixelNear((PixelColor{over(0.2), over(0.4), over(0.6), 255}), 1));
}

TEST(Painting, DashesFourOnThreeOffRepeatEverySevenPoints)
{
    Path line;
    line.moveTo({0, 5});
    line.lineTo({60, 5});
    RasterImage image = renderView(PathShape(line).stroke(black, StrokeStyle{.lineWidth = 2, .dash = {4, 3}}), {60, 10}, at(2));
    auto inked = [&](double x) { return testing::isInked(image.pixel(static_cast<int>(x * 2), 10)); };
    for (double on : {0.5, 2.0, 3.5, 7.5, 9.0, 10.5, 14.5, 16.0})
        EXPECT_TRUE(inked(on)) << on;
    for (double off : {4.5, 5.5, 6.5, 11.5, 12.5, 13.5})
        EXPECT_FALSE(inked(off)) << off;
    for (int x = 0; x + 14 < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, 10), image.pixel(x + 14, 10)) << "device x " << x;
}

TEST(Painting, ARoundedClipLeavesItsCornerClearAndARectangularOneDoesNot)
{
    View square = Rectangle().fill(black);
    RasterImage rounded = renderView(square.clipShape(RoundedRectangle(8)), {40, 40}, at(2));
    EXPECT_THAT(rounded.pixel(0, 0), PixelNear(whitePixel, 1));
    EXPECT_THAT(rounded.pixel(79, 79), PixelNear(whitePixel, 1));
    EXPECT_THAT(rounded.pixel(40, 0), PixelNear(blackPixel, 1));
    // Antialiased: some pixel along the corner's curve is neither clear nor full.
    bool partial = false;
    for (int x = 0; x < 20; ++x) {
        PixelColor pixel = rounded.pixel(x, x / 2);
        partial = partial || (pixel.red > 20 && pixel.red < 235);
    }
    EXPECT_TRUE(partial);
    RasterImage plain = renderView(square.clipped(), {40, 40}, at(2));
    EXPECT_THAT(plain.pixel(0, 0), PixelNear(blackPixel, 1));
}

TEST(Painting, AnImageMadeForAnEarlierFrameLeavesNothingInTheNext)
{
    // The second frame's clip reuses the memory the first frame's clip painted black into.
    OffscreenRenderer renderer(QtTextMeasurer::shared());
    const Color clear{0, 0, 0, 0};
    renderer.render(Rectangle().fill(black).clipShape(RoundedRectangle(8)), {40, 40}, at(2));
    RasterImage next = renderer.render(Rectangle().fill(clear).clipShape(RoundedRectangle(8)), {40, 40}, at(2));
    EXPECT_THAT(next.pixel(40, 40), PixelNear(whitePixel, 1));
    EXPECT_THAT(next.pixel(40, 0), PixelNear(whitePixel, 1));
}

TEST(Painting, APathOfRectanglesCoversWholePixelsAndKeepsItsAntialiasedEdges)
{
    struct Case {
        double scale;
        double left;
        int greyColumn;
    };
    // Two squares touching at a corner; at 0.25 their edges fall inside a pixel.
    for (Case test : {Case{2, 2, -1}, Case{1, 2.25, 2}}) {
        SCOPED_TRACE(::testing::PrintToString(test.scale) + "x from " + ::testing::PrintToString(test.left));
        View squares = Canvas([&](GraphicsContext& context, Size) {
            Path path;
            path.addRect({{test.left, 2}, {4, 4}});
            path.addRect({{test.left + 4, 6}, {4, 4}});
            context.fill(path, black);
        });
        RasterImage image = renderView(squares, {12, 12}, at(test.scale));
        const auto device = [&](double points) { return static_cast<int>(points * test.scale); };
        EXPECT_THAT(image.pixel(device(test.left + 2), device(4)), PixelNear(blackPixel, 1));
        EXPECT_THAT(image.pixel(device(test.left + 6), device(8)), PixelNear(blackPixel, 1));
        EXPECT_THAT(image.pixel(device(test.left + 6), device(4)), PixelNear(whitePixel, 1));
        EXPECT_THAT(image.pixel(device(test.left + 2), device(8)), PixelNear(whitePixel, 1));
        if (test.greyColumn >= 0) {
            PixelColor edge = image.pixel(test.greyColumn, device(4));
            EXPECT_GT(edge.red, 20);
            EXPECT_LT(edge.red, 235);
        }
    }
}

TEST(Painting, TranslucentFillsAndStrokesBlendedInBandsTakeTheSamePixelsAsQtDrawingThemWhole)
{
    // Small fills and strokes, and rectangles of any size, are blended in bands of device rows;
    // every pixel must still come out as one drawing of the whole path gives it, at whole and
    // fractional device pixel ratios.
    testing::ensureQtApplication();
    Path panel; // a background taller than a band, on whole pixels at every ratio
    panel.addRect({{2, 4}, {30, 70}});
    Path column; // as tall, its edges between pixels
    column.addRect({{34.3, 1.6}, {12.7, 73.9}});
    Path highlight; // a line's highlight, its edges between pixels
    highlight.addRect({{3.3, 2.6}, {41.7, 15.73}});
    Path pill;
    pill.addRoundedRect({{50.45, 1.2}, {9.1, 70.35}}, 4.55);
    Path ring; // a hairline round a dot: many spans a row
    ring.addEllipse({{8.3, 22.7}, {14.2, 14.2}});
    Path spike; // a sharp miter join reaches far beyond the path's own bounds
    spike.moveTo({26.5, 70.2});
    spike.lineTo({30.25, 40.6});
    spike.lineTo({34.1, 70.2});
    Path keycap; // smooth joins only: the stroke reaches half a width past the path
    keycap.addRoundedRect({{36.15, 41.5}, {19.7, 7.5}}, 3);
    Path tick; // square caps reach past the ends of a dashed line
    tick.moveTo({40.2, 52.35});
    tick.lineTo({40.2, 60.6});
    const Color paint{0.9, 0.7, 0.1, 0.7};
    const StrokeStyle hairline{.lineWidth = 1};
    const StrokeStyle wide{.lineWidth = 2.5, .miterLimit = 10};
    const StrokeStyle dashed{.lineWidth = 3, .lineCap = StrokeStyle::Cap::square, .dash = {2, 1.5}};
    const QSizeF size(64, 76);
    const auto pen = [&](const StrokeStyle& style) {
        QPen qt(qtColor(paint), style.lineWidth, Qt::SolidLine, style.lineCap == StrokeStyle::Cap::square ? Qt::SquareCap : Qt::FlatCap,
                Qt::SvgMiterJoin);
        qt.setMiterLimit(style.miterLimit);
        if (!style.dash.empty())
            qt.setDashPattern({style.dash[0] / style.lineWidth, style.dash[1] / style.lineWidth});
        return qt;
    };
    for (double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(::testing::PrintToString(ratio) + "x");
        auto canvas = [&] {
            QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            return image;
        };
        QImage banded = canvas();
        PaintCaches caches{PaintCaches::Sharing::none};
        QPainter bandedPainter(&banded);
        DisplayList list;
        list.items = {FillItem{panel, paint},
                      FillItem{column, paint},
                      FillItem{highlight, paint},
                      FillItem{pill, paint},
                      StrokeItem{ring, paint, hairline},
                      StrokeItem{spike, paint, wide},
                      StrokeItem{keycap, paint, hairline},
                      StrokeItem{tick, paint, dashed}};
        QtPainter(testing::testMeasurer(), caches).paint(bandedPainter, list, QRectF(QPointF(), size));
        bandedPainter.end();

        QImage whole = canvas();
        QPainter wholePainter(&whole);
        wholePainter.setRenderHint(QPainter::Antialiasing);
        for (const Path* path : {&panel, &column, &highlight, &pill})
            wholePainter.fillPath(qtPath(*path), qtColor(paint));
        wholePainter.strokePath(qtPath(ring), pen(hairline));
        wholePainter.strokePath(qtPath(spike), pen(wide));
        wholePainter.strokePath(qtPath(keycap), pen(hairline));
        wholePainter.strokePath(qtPath(tick), pen(dashed));
        wholePainter.end();
        EXPECT_TRUE(samePixels(banded, whole));
    }
}

TEST(Painting, SmallShapesDrawnFromTheirKeptPicturesTakeTheSamePixelsAsQtDrawingThemWhole)
{
    // A mark's dot and ring, a keycap's ring and a symbol, each taller than a band, are kept as
    // painted and drawn from their pictures in later frames: over a background that is not one
    // colour, moved by whole pixels and by a fraction of one, every pixel must come out as Qt
    // drawing the shape itself gives it. So must a dashed line's, which Qt dashes within the
    // device, and the rings at 1x, which Qt draws with its cosmetic stroker. A card's plate and
    // its border are drawn from pictures whose uniform middle (the plate's colour, the border's
    // empty inside) is filled or left alone, not composited.
    testing::ensureQtApplication();
    const Color paint{0.2, 0.5, 0.9, 0.8};
    const std::optional<SymbolGlyph> glyph = SymbolCatalog::glyph("pin");
    ASSERT_TRUE(glyph);
    const auto shapes = [&](double shift) {
        Path dot;
        dot.addEllipse({{4.3 + shift, 6.2}, {8, 8}});
        Path ring;
        ring.addEllipse({{4.8 + shift, 6.7}, {7, 7}});
        Path keycap;
        keycap.addRoundedRect({{16.15 + shift, 4.5}, {30.7, 15}}, 4);
        Path tick;
        tick.moveTo({67.2 + shift, 3.35});
        tick.lineTo({67.2 + shift, 20.6});
        Path plate;
        plate.addRoundedRect({{2 + shift, 26}, {88, 64}}, 12);
        Path border;
        border.addRoundedRect({{2.5 + shift, 26.5}, {87, 63}}, 11.5);
        return std::vector<DisplayItem>{
            FillItem{dot, paint},
            StrokeItem{ring, Color{0, 0, 0, 0.48}, StrokeStyle{}},
            StrokeItem{keycap, Color{0, 0, 0, 0.6}, StrokeStyle{}},
            SymbolItem{"pin", *glyph, {{50.35 + shift, 5.1}, {14.4, 14.4}}, paint, shift > 0},
            StrokeItem{tick, paint, StrokeStyle{.lineWidth = 2, .lineCap = StrokeStyle::Cap::square, .dash = {2, 1.5}}},
            FillItem{plate, Color{0.98, 0.98, 0.97, 1}},
            StrokeItem{border, Color{0, 0, 0, 0.12}, StrokeStyle{}}};
    };
    const QSizeF size(96, 94);
    const auto background = [&](double ratio) {
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter stripe(&image);
        stripe.fillRect(QRectF(0, 9.5, size.width(), 6), QColor(200, 40, 40, 120));
        return image;
    };
    for (double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(::testing::PrintToString(ratio) + "x");
        PaintCaches caches{PaintCaches::Sharing::none};
        for (double shift : {0.0, 2.0, 2.25}) {
            SCOPED_TRACE("moved by " + ::testing::PrintToString(shift));
            QImage kept = background(ratio);
            QPainter ours(&kept);
            DisplayList list;
            list.items = shapes(shift);
            QtPainter(testing::testMeasurer(), caches).paint(ours, list, QRectF(QPointF(), size));
            ours.end();

            QImage whole = background(ratio);
            QPainter qt(&whole);
            qt.setRenderHint(QPainter::Antialiasing);
            for (const DisplayItem& item : list.items) {
                if (const auto* fill = std::get_if<FillItem>(&item))
                    qt.fillPath(qtPath(fill->path), qtColor(std::get<Color>(fill->paint)));
                if (const auto* stroke = std::get_if<StrokeItem>(&item)) {
                    const StrokeStyle& style = stroke->style;
                    QPen pen(qtColor(std::get<Color>(stroke->paint)), style.lineWidth, Qt::SolidLine,
                             style.lineCap == StrokeStyle::Cap::square ? Qt::SquareCap : Qt::FlatCap, Qt::SvgMiterJoin);
                    if (!style.dash.empty())
                        pen.setDashPattern({style.dash[0] / style.lineWidth, style.dash[1] / style.lineWidth});
                    qt.strokePath(qtPath(stroke->path), pen);
                }
                if (const auto* symbol = std::get_if<SymbolItem>(&item)) {
                    const QRectF frame(symbol->frame.minX(), symbol->frame.minY(), symbol->frame.width(), symbol->frame.height());
                    QTransform toFrame =
                        QTransform::fromScale(frame.width(), frame.height()) * QTransform::fromTranslate(frame.left(), frame.top());
                    if (symbol->mirrored)
                        toFrame = QTransform(-1, 0, 0, 1, 1, 0) * toFrame;
                    qt.fillPath(toFrame.map(caches.symbolOutline(symbol->glyph)), qtColor(paint));
                }
            }
            qt.end();
            EXPECT_TRUE(samePixels(kept, whole));
        }
    }
}

TEST(Painting, ALargeShapeShowingOnlyWherePixelsLieWhollyInsideItTakesTheSamePixelsAsQtFillingItWhole)
{
    // A window's background whose rounded corners are out of view is filled as a rectangle there,
    // however little of it shows (a letter's highlight, a few points by its edge); every pixel must
    // come out as one drawing of the whole shape gives it, and so where a corner shows.
    testing::ensureQtApplication();
    Path background;
    background.addRoundedRect({{0, 0}, {400, 400}}, 24);
    const Color paint{0.96, 0.96, 0.97, 0.8};
    for (const QRectF shown : {QRectF(10, 30, 380, 340), QRectF(56.5, 124, 11, 19), QRectF(0, 200, 7, 38), QRectF(2, 2, 11, 19)}) {
        for (double ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(::testing::PrintToString(ratio) + "x, shown " + ::testing::PrintToString(shown.x()) + ", "
                         + ::testing::PrintToString(shown.y()));
            auto canvas = [&] {
                QImage image((QSizeF(400, 400) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                return image;
            };
            QImage painted = canvas();
            QPainter ours(&painted);
            ours.setClipRect(shown);
            PaintCaches caches{PaintCaches::Sharing::none};
            DisplayList list;
            list.items = {FillItem{background, paint}};
            QtPainter(testing::testMeasurer(), caches).paint(ours, list, shown);
            ours.end();
            QImage whole = canvas();
            QPainter qt(&whole);
            qt.setClipRect(shown);
            qt.setRenderHint(QPainter::Antialiasing);
            qt.fillPath(qtPath(background), qtColor(paint));
            qt.end();
            EXPECT_TRUE(samePixels(painted, whole));
        }
    }
}

TEST(Painting, AGroupCompositedAroundAChildWidgetTakesTheSamePixelsAsCompositedOntoAWholeImage)
{
    // A window's clip that a child widget cuts a hole in makes Qt blend an image span by span,
    // which is done in bands of rows; around the hole every pixel must be as compositing the
    // group whole onto an image gives it.
    testing::ensureQtApplication();
    Path outline;
    outline.addRoundedRect({{4, 4}, {300, 200}}, 12);
    Path spot;
    spot.addEllipse({{40, 30}, {220, 150}});
    DisplayList list;
    list.items = {ClipItem{outline}, FillItem{outline, Color{0.96, 0.96, 0.97, 0.8}}, FillItem{spot, Color{0.1, 0.4, 0.9, 0.6}}, EndItem{}};
    struct Canvas : QWidget {
        const DisplayList* list = nullptr;
        PaintCaches caches{PaintCaches::Sharing::none};
        void paintEvent(QPaintEvent* event) override
        {
            QPainter painter(this);
            QtPainter(testing::testMeasurer(), caches).paint(painter, *list, QRectF(event->rect()));
        }
    } canvas;
    canvas.list = &list;
    canvas.resize(310, 210);
    QWidget child(&canvas);
    child.setGeometry(100, 60, 50, 40);
    child.setAutoFillBackground(true);
    canvas.show();
    QCoreApplication::processEvents();
    canvas.repaint();
    const QImage shown = canvas.screen()->grabWindow(canvas.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QImage whole(shown.size(), QImage::Format_RGB32);
    whole.fill(canvas.palette().color(QPalette::Window));
    QPainter painter(&whole);
    PaintCaches caches{PaintCaches::Sharing::none};
    QtPainter(testing::testMeasurer(), caches).paint(painter, list, QRectF(QPointF(), QSizeF(whole.size())));
    painter.end();
    QPainter hole(&whole);
    hole.drawImage(child.geometry().topLeft(), shown.copy(child.geometry()));
    hole.end();
    EXPECT_TRUE(samePixels(shown, whole));
}

TEST(Painting, AWidgetRenderedIntoAnImageOfTwiceItsResolutionDrawsItsSmallShapesAtThatResolution)
{
    // QWidget::render paints a window of ratio 1 into an image at 2x through the window's painter:
    // its shapes, kept as painted for later frames elsewhere, must still come out as Qt drawing
    // them at the image's resolution gives them, in a later frame too.
    testing::ensureQtApplication();
    Path dot;
    dot.addEllipse({{4.3, 6.2}, {14, 14}});
    Path capsule;
    capsule.addRoundedRect({{24.15, 4.5}, {40.7, 18}}, 9);
    const Color paint{0.2, 0.5, 0.9, 0.8};
    DisplayList list;
    list.items = {FillItem{dot, paint}, FillItem{capsule, paint}};
    struct Canvas : QWidget {
        std::function<void(QPainter&)> draw;
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            draw(painter);
        }
    };
    const auto rendered = [](Canvas& canvas) {
        canvas.resize(70, 28);
        QImage image(QSize(70, 28) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        canvas.render(&image);
        return image;
    };
    Canvas ours;
    PaintCaches caches{PaintCaches::Sharing::none};
    ours.draw = [&](QPainter& painter) { QtPainter(testing::testMeasurer(), caches).paint(painter, list, QRectF(0, 0, 70, 28)); };
    Canvas qt;
    qt.draw = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Path* path : {&dot, &capsule})
            painter.fillPath(qtPath(*path), qtColor(paint));
    };
    const QImage expected = rendered(qt);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + ::testing::PrintToString(frame));
        EXPECT_TRUE(samePixels(rendered(ours), expected));
    }
}

TEST(Painting, ACircleTrimmedToItsLastQuarterAndTurnedBackAQuarterInksHalfPastTen)
{
    View ring = Circle().trim(0.75, 1).stroke(black, StrokeStyle{.lineWidth = 4}).rotationEffect(-std::numbers::pi / 2);
    RasterImage image = renderView(ring, {40, 40}, at(2));
    // On the circle of radius 19 around the centre, at the four half hours.
    auto inkedAt = [&](double degreesClockwiseFromThree) {
        double angle = degreesClockwiseFromThree * std::numbers::pi / 180;
        Point point{20 + 19 * std::cos(angle), 20 + 19 * std::sin(angle)};
        return testing::isInked(image.pixel(static_cast<int>(point.x * 2), static_cast<int>(point.y * 2)));
    };
    EXPECT_TRUE(inkedAt(225)); // 10:30
    EXPECT_FALSE(inkedAt(315)); // 1:30
    EXPECT_FALSE(inkedAt(45)); // 4:30
    EXPECT_FALSE(inkedAt(135)); // 7:30
}

TEST(Painting, AnAngularGradientTurnsClockwiseFromThreeOClock)
{
    constexpr Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1};
    RasterImage image = renderView(Circle().fill(AngularGradient{evenlySpaced({red, green, blue, yellow, red})}), {40, 40}, at(2));
    // The second of five stops lies a quarter turn clockwise from 3 o'clock: at 6 o'clock.
    EXPECT_THAT(image.pixel(40, 70), PixelNear((PixelColor{0, 255, 0, 255}), 16));
    EXPECT_THAT(image.pixel(10, 40), PixelNear((PixelColor{0, 0, 255, 255}), 16));
    EXPECT_THAT(image.pixel(40, 10), PixelNear((PixelColor{255, 255, 0, 255}), 16));
    EXPECT_THAT(image.pixel(70, 42), PixelNear((PixelColor{255, 0, 0, 255}), 16));
}

TEST(Painting, AShadowFallsUnderTheViewByItsOffsetAndFadesWithItsRadius)
{
    View card = Rectangle().fill(Color{1, 1, 1, 1}).frame(FixedFrame{20, 20});
    RasterImage image = renderView(card.shadow(Color{0, 0, 0, 0.5}, 2, 0, 4).padding(10), {40, 40}, at(1));
    PixelColor below = image.pixel(20, 32);
    PixelColor above = image.pixel(20, 8);
    EXPECT_LT(below.red, 200);
    EXPECT_GT(above.red, 250);
    // The view itself stays in front of its shadow.
    EXPECT_THAT(image.pixel(20, 20), PixelNear(whitePixel, 1));
    // A second, wider shadow reaches further than the first alone.
    RasterImage twice =
        renderView(card.shadow(Color{0, 0, 0, 0.5}, 2, 0, 4).shadow(Color{0, 0, 0, 0.5}, 6, 0, 0).padding(10), {40, 40}, at(1));
    EXPECT_LT(twice.pixel(20, 6).red, above.red);
}

TEST(Painting, AMaskKeepsOnlyWhatItCoversAndAGroupFadesAsOne)
{
    RasterImage masked = renderView(
        Rectangle().fill(black).mask(Rectangle().fill(black).frame(FixedFrame{std::nullopt, 10}), Alignment::top), {40, 40}, at(1));
    EXPECT_THAT(masked.pixel(20, 5), PixelNear(blackPixel, 1));
    EXPECT_THAT(masked.pixel(20, 30), PixelNear(whitePixel, 1));
    // An opaque mask that ends inside a device pixel keeps that pixel in part: at 2x, 10.25 points
    // end halfway through pixel row 20.
    RasterImage partly = renderView(
        Rectangle().fill(black).mask(Rectangle().fill(black).frame(FixedFrame{std::nullopt, 10.25}), Alignment::top), {40, 40}, at(2));
    EXPECT_THAT(partly.pixel(40, 19), PixelNear(blackPixel, 1));
    EXPECT_THAT(partly.pixel(40, 20), PixelNear((PixelColor{128, 128, 128, 255}), 12));
    EXPECT_THAT(partly.pixel(40, 21), PixelNear(whitePixel, 1));

    constexpr Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    View pair =
        ZStack({Circle().fill(red).frame(FixedFrame{20, 20}).offset(-5, 0), Circle().fill(blue).frame(FixedFrame{20, 20}).offset(5, 0)})
            .frame(FixedFrame{40, 20});
    RasterImage faded = renderView(pair.opacity(0.5), {40, 20}, at(1));
    // Where the circles overlap, only the front one shows, at half strength: as where it is alone.
    EXPECT_THAT(faded.pixel(20, 10), PixelNear(faded.pixel(30, 10), 2));
    EXPECT_THAT(faded.pixel(20, 10), PixelNear((PixelColor{128, 128, 255, 255}), 2));
}

TEST(Painting, AnImageFitsItsFrameKeepingItsAspect)
{
    RasterImage wide = renderView(Rectangle().fill(Color{1, 0, 0, 1}), {40, 20}, {.scale = 1});
    Image image = Image::fromEncoded(wide.encodePNG());
    RasterImage fitted = renderView(ImageView(image, ImageSizing::fit).frame(FixedFrame{40, 40}), {40, 40}, at(2));
    std::optional<testing::InkBounds> ink = testing::inkBounds(fitted);
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->minX, 0);
    EXPECT_EQ(ink->maxX, 79);
    EXPECT_EQ(ink->minY, 20);
    EXPECT_EQ(ink->maxY, 59);
    EXPECT_THAT(fitted.pixel(40, 40), PixelNear((PixelColor{255, 0, 0, 255}), 1));
}

// Premultiplied RGBA with rows from the top, as thumbnails come: an 8 × 8 bitmap, opaque red but
// for its four centre pixels, green at half opacity; and one opaque blue pixel at the top left.
TEST(Painting, ABitmapImageShowsItsOwnPixelsAt2x)
{
    auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{8, 8, 8 * 4, {}});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool centre = (x == 3 || x == 4) && (y == 3 || y == 4);
            std::vector<std::uint8_t> pixel =
                centre ? std::vector<std::uint8_t>{0, 128, 0, 128} : std::vector<std::uint8_t>{255, 0, 0, 255};
            if (x == 0 && y == 0)
                pixel = {0, 0, 255, 255};
            bitmap->pixels.insert(bitmap->pixels.end(), pixel.begin(), pixel.end());
        }
    }
    RasterImage drawn = renderView(ImageView(Image::fromBitmap(bitmap), ImageSizing::stretch), {8, 8}, at(2));
    // Half-opaque green over white: 255 × 0.5 of white shows through every channel.
    EXPECT_THAT(drawn.pixel(8, 8), PixelNear((PixelColor{127, 255, 127, 255}), 2));
    EXPECT_THAT(drawn.pixel(0, 0), PixelNear((PixelColor{0, 0, 255, 255}), 2));
    EXPECT_THAT(drawn.pixel(15, 0), PixelNear((PixelColor{255, 0, 0, 255}), 2));
}

// A keycap: a rounded clip around a gradient face, a bottom line and a label, at `origin`.
std::vector<DisplayItem> keycap(Point origin, const std::string& label)
{
    // Half a point wider than whole pixels, so that a picture half a pixel off takes as many.
    Path outline;
    outline.addRoundedRect({origin, {22.5, 18}}, 4);
    Path face;
    face.addRect({origin, {22.5, 18}});
    Path line;
    line.addRect({{origin.x, origin.y + 17}, {22.5, 1}});
    const LinearPaint gradient{{{Color{0.9, 0.9, 0.95, 1}, 0}, {Color{0.6, 0.6, 0.7, 1}, 1}}, origin, {origin.x, origin.y + 18}};
    TextItem text{.text = label,
                  .font = Font::system(11),
                  .origin = {origin.x + 6, origin.y + 13},
                  .width = 10,
                  .ascent = 9,
                  .descent = 3,
                  .paint = black};
    return {ClipItem{outline}, FillItem{face, gradient}, FillItem{line, black}, text, EndItem{}};
}

QImage painted(const std::vector<std::vector<DisplayItem>>& groups, double ratio, bool sharedCaches)
{
    const QSizeF size(160, 40);
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintCaches shared{PaintCaches::Sharing::none};
    for (const std::vector<DisplayItem>& group : groups) {
        PaintCaches fresh{PaintCaches::Sharing::none};
        DisplayList list;
        list.items = group;
        QtPainter(testing::testMeasurer(), sharedCaches ? shared : fresh).paint(painter, list, QRectF(QPointF(), size));
    }
    painter.end();
    return image;
}

TEST(Painting, AClippedGroupDrawnFromItsKeptPictureTakesTheSamePixelsAsPaintedAnew)
{
    // The first keycap is painted; the others, the same but elsewhere, come from its picture only
    // where they lie on the same grid of device pixels, and must look as if painted anew there.
    testing::ensureQtApplication();
    for (double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(::testing::PrintToString(ratio) + "x");
        const std::vector<std::vector<DisplayItem>> groups{keycap({4, 4}, "K"), keycap({34, 4}, "K"), keycap({64.5, 4}, "K"),
                                                           keycap({94, 14.75}, "K"), keycap({124, 4}, "J")};
        const QImage kept = painted(groups, ratio, true);
        const QImage anew = painted(groups, ratio, false);
        EXPECT_TRUE(samePixels(kept, anew));
    }
}

TEST(Painting, ALargeRoundedClipMetInEachRepaintedAreaTakesTheSamePixelsAsPaintedWhole)
{
    // A window's clip is met again in each area a frame repaints, through caches that windows of
    // other scales and a window moved by a fraction of a point share. The larger scale and the
    // unmoved window come first: a region of whole pixels found for either would reach past the
    // outline of the others. The smaller window fits a kept picture; the larger never does, and
    // its rows between the corners are painted straight onto the window.
    testing::ensureQtApplication();
    for (Size size : {Size{200, 120}, Size{640, 400}}) {
        Path outline;
        outline.addRoundedRect({{0, 0}, size}, 12);
        Path face;
        face.addRect({{0, 0}, size});
        Path band;
        band.addRect({{0, 6}, {size.width, 11}});
        // A label across the rows of the upper corners and those below them.
        const TextItem label{
            .text = "Tavlo", .font = Font::system(13), .origin = {92, 18}, .width = 40, .ascent = 10, .descent = 3, .paint = black};
        DisplayList list;
        list.items = {ClipItem{outline}, FillItem{face, Color{0.2, 0.4, 0.9, 0.6}}, FillItem{band, Color{0.9, 0.3, 0.1, 0.5}}, label,
                      EndItem{}};
        PaintCaches shared{PaintCaches::Sharing::none};
        const QSizeF window(size.width + 1, size.height + 1);
        const auto paintedIn = [&](QRectF area, double ratio, QPointF moved, PaintCaches& caches) {
            QImage image((window * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setClipRect(area);
            painter.translate(moved);
            QtPainter(testing::testMeasurer(), caches).paint(painter, list, area);
            painter.end();
            return image;
        };
        const double right = size.width - 19;
        const double bottom = size.height - 16;
        for (double ratio : {2.0, 1.5, 1.0}) {
            for (QPointF moved : {QPointF(0, 0), QPointF(0.25, 0.5)}) {
                PaintCaches fresh{PaintCaches::Sharing::none};
                const QImage whole = paintedIn(QRectF(QPointF(0, 0), window), ratio, moved, fresh);
                for (QRectF area : {QRectF(0, 0, 20, 16), QRectF(90, 8, 20, 20), QRectF(90, 50, 20, 20), QRectF(right, bottom, 20, 17)}) {
                    SCOPED_TRACE(::testing::PrintToString(size.width) + " wide at " + ::testing::PrintToString(ratio) + "x, moved by "
                                 + ::testing::PrintToString(moved.x()) + ", area at " + ::testing::PrintToString(area.x()) + ", "
                                 + ::testing::PrintToString(area.y()));
                    QImage expected((window * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                    expected.setDevicePixelRatio(ratio);
                    expected.fill(Qt::white);
                    QPainter copying(&expected);
                    copying.setClipRect(area);
                    copying.drawImage(QPointF(0, 0), whole);
                    copying.end();
                    PaintCaches alone{PaintCaches::Sharing::none};
                    EXPECT_TRUE(samePixels(paintedIn(area, ratio, moved, shared), expected));
                    EXPECT_TRUE(samePixels(paintedIn(area, ratio, moved, alone), expected));
                }
            }
        }
    }
}

// A card's plate: a rounded rectangle under two shadows, one layer inside the other, at `origin`.
std::vector<DisplayItem> plate(Point origin, double opacity = 1)
{
    Path outline;
    outline.addRoundedRect({origin, {30.5, 24}}, 6);
    return {LayerItem{.opacity = opacity, .shadow = Shadow{Color{0, 0, 0, 0.2}, 1, 0, 1}},
            LayerItem{.shadow = Shadow{Color{0, 0, 0, 0.4}, 0.25, 0, 0.5}}, FillItem{outline, Color{0.98, 0.98, 0.99, 1}}, EndItem{},
            EndItem{}};
}

TEST(Painting, AShadowedLayerDrawnFromItsKeptPicturesTakesTheSamePixelsAsPaintedAnew)
{
    // The first plate is painted; the second, on the same pixel grid, comes from its pictures; the
    // others lie off that grid, fade, or reach out of view, and must all look as if painted anew.
    testing::ensureQtApplication();
    for (double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(::testing::PrintToString(ratio) + "x");
        const std::vector<std::vector<DisplayItem>> groups{plate({4, 6}), plate({40, 6}), plate({76.5, 6.25}), plate({112, 6}, 0.5),
                                                           plate({145, 6})};
        EXPECT_TRUE(samePixels(painted(groups, ratio, true), painted(groups, ratio, false)));
    }
}

TEST(Painting, AShadowBlurredForOneWindowIsTheShadowOfTheSameShapeInTheNext)
{
    testing::ensureQtApplication();
    QImage layer(QSize(48, 40), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter shape(&layer);
    shape.setRenderHint(QPainter::Antialiasing);
    shape.setBrush(Qt::white);
    shape.drawRoundedRect(QRectF(8, 8, 32, 24), 6, 6);
    shape.end();
    const QColor color(0, 0, 0, 80);
    QImage first;
    {
        PaintCaches closedWindow;
        first = closedWindow.shadow(layer, 3, color);
    }
    PaintCaches newWindow;
    EXPECT_EQ(newWindow.shadow(layer, 3, color).constBits(), first.constBits());
    // Another radius or colour is another shadow.
    EXPECT_NE(newWindow.shadow(layer, 4, color).constBits(), first.constBits());
    EXPECT_NE(newWindow.shadow(layer, 3, QColor(0, 0, 0, 40)).constBits(), first.constBits());
}

// A line of text faded out towards its right end by a mask, at `origin`, at `opacity`.
std::vector<DisplayItem> fadedText(Point origin, const std::string& label, double opacity = 1)
{
    Path strip;
    strip.addRect({origin, {30.5, 16}});
    const LinearPaint fade{{{black, 0}, {Color{0, 0, 0, 0}, 1}}, {origin.x + 15, origin.y}, {origin.x + 30.5, origin.y}};
    TextItem text{.text = label,
                  .font = Font::system(11),
                  .origin = {origin.x + 1, origin.y + 12},
                  .width = 28,
                  .ascent = 9,
                  .descent = 3,
                  .paint = black};
    return {LayerItem{.opacity = opacity, .masked = true}, text, MaskItem{}, FillItem{strip, fade}, EndItem{}};
}

TEST(Painting, AMaskedLayerDrawnFromItsKeptPictureTakesTheSamePixelsAsPaintedAnew)
{
    // The first faded line is painted; the second, on the same pixel grid, comes from its picture;
    // the others lie off that grid, say another thing, fade as a whole, or reach out of view.
    testing::ensureQtApplication();
    for (double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(::testing::PrintToString(ratio) + "x");
        const std::vector<std::vector<DisplayItem>> groups{fadedText({2, 4}, "Faded line"),        fadedText({36, 4}, "Faded line"),
                                                           fadedText({70.5, 4.25}, "Faded line"),  fadedText({2, 22}, "Other words"),
                                                           fadedText({36, 22}, "Faded line", 0.5), fadedText({140, 22}, "Faded line")};
        EXPECT_TRUE(samePixels(painted(groups, ratio, true), painted(groups, ratio, false)));
    }
}

// How a card is drawn besides what it says: the theme's colours and the selection's border.
struct CardLook {
    Color plate{0.98, 0.98, 0.99, 0.94};
    Color ink = black;
    Color border{0, 0, 0, 0.3};
    double borderWidth = 0.5;
};

// A card: its plate under a shadow, its content clipped to its outline, and its border after it,
// at `origin`.
std::vector<DisplayItem> card(Point origin, const std::string& title, const CardLook& look = {})
{
    Path outline;
    outline.addRoundedRect({origin, {40.5, 30}}, 6);
    Path border;
    border.addRoundedRect({{origin.x + 0.25, origin.y + 0.25}, {40, 29.5}}, 5.75);
    Path dot;
    dot.addEllipse({{origin.x + 26, origin.y + 16}, {10, 10}});
    TextItem text{.text = title,
                  .font = Font::system(11),
                  .origin = {origin.x + 6, origin.y + 14},
                  .width = 16,
                  .ascent = 9,
                  .descent = 3,
                  .paint = look.ink};
    return {LayerItem{.shadow = Shadow{Color{0, 0, 0, 0.3}, 1, 0, 1}},
            FillItem{outline, look.plate},
            EndItem{},
            ClipItem{outline},
            text,
            FillItem{dot, Color{0.1, 0.4, 0.9, 0.7}},
            EndItem{},
            StrokeItem{border, look.border, StrokeStyle{.lineWidth = look.borderWidth}}};
}

// What `items` paint onto a clear image 200 × 48 points large.
QImage paintedOnClear(std::vector<DisplayItem> items, double ratio, PaintCaches& caches)
{
    const QSizeF size(200, 48);
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DisplayList list;
    list.items = std::move(items);
    QtPainter(testing::testMeasurer(), caches).paint(painter, list, QRectF(QPointF(), size));
    painter.end();
    return image;
}

// Cards in a layer, as a lane of the shelf draws them.
std::vector<DisplayItem> lane(const std::vector<std::vector<DisplayItem>>& cards)
{
    std::vector<DisplayItem> items{LayerItem{}};
    for (const std::vector<DisplayItem>& one : cards)
        items.insert(items.end(), one.begin(), one.end());
    items.emplace_back(EndItem{});
    return items;
}

TEST(Painting, WhatOneWindowKeptIsFoundByTheNextButNotByCachesOfTheirOwn)
{
    testing::ensureQtApplication();
    GroupPictureKey key{.hash = 7, .items = card({0, 0}, "K"), .placement = {2, 0, 0, 2, 0, 0}, .pixels = QSize(82, 62), .ratio = 2};
    QImage picture(key.pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    {
        PaintCaches closedWindow;
        closedWindow.keepPicture(key, picture);
    }
    PaintCaches newWindow;
    ASSERT_NE(newWindow.picture(key), nullptr);
    EXPECT_EQ(newWindow.picture(key)->constBits(), picture.constBits());
    EXPECT_EQ(PaintCaches(PaintCaches::Sharing::none).picture(key), nullptr);
}

TEST(Painting, ACardChangedSinceAnotherWindowPaintedItIsPaintedAnewThere)
{
    // The first window paints the lane, leaving its cards' pictures to the thread; a window made
    // after a change must show the change as if nothing had been painted before it.
    testing::ensureQtApplication();
    const CardLook dark{.plate = Color{0.16, 0.16, 0.18, 0.94}, .ink = Color{0.95, 0.95, 0.95, 1}, .border = Color{1, 1, 1, 0.2}};
    const CardLook selected{.border = Color{0.1, 0.4, 0.9, 1}, .borderWidth = 2};
    const auto cards = [](const std::string& second, const CardLook& look) {
        return lane({card({4, 6}, "K", look), card({54, 6}, second, look), card({104, 6}, "K", look)});
    };
    struct Change {
        const char* name;
        std::vector<DisplayItem> items;
        double ratio;
    };
    const std::vector<Change> changes{{"clip edited", cards("Q", {}), 2},
                                      {"theme switched", cards("J", dark), 2},
                                      {"selected", cards("J", selected), 2},
                                      {"another scale", cards("J", {}), 1.5}};
    const QImage before = [&] {
        PaintCaches firstWindow;
        return paintedOnClear(cards("J", {}), 2, firstWindow);
    }();
    PaintCaches sameAgain;
    EXPECT_TRUE(samePixels(paintedOnClear(cards("J", {}), 2, sameAgain), before));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        PaintCaches newWindow;
        PaintCaches alone{PaintCaches::Sharing::none};
        const QImage shown = paintedOnClear(change.items, change.ratio, newWindow);
        EXPECT_TRUE(samePixels(shown, paintedOnClear(change.items, change.ratio, alone)));
        if (change.ratio == 2) {
            EXPECT_FALSE(samePixels(shown, before));
        }
    }
}

TEST(Painting, CardsInALayerDrawnFromTheirKeptPicturesTakeTheSamePixelsAsDrawnOneItemAfterAnother)
{
    // In a layer, where nothing was drawn yet, each card is drawn from one picture of its plate,
    // content and border, kept for the next frame; the layer then goes onto a clear image. Every
    // pixel must be as the items drawn one after another give it: the second frame moves the
    // cards, on the same pixel grid but for one; one card overlaps another, and one differs.
    testing::ensureQtApplication();
    const auto scene = [](double shift) {
        std::vector<DisplayItem> items;
        for (Point origin : {Point{4 + shift, 6}, Point{54 + shift, 6}, Point{104.5 + shift, 6.5}, Point{128 + shift, 10}}) {
            std::vector<DisplayItem> one = card(origin, origin.x > 100 + shift ? "J" : "K");
            items.insert(items.end(), one.begin(), one.end());
        }
        return items;
    };
    for (double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(::testing::PrintToString(ratio) + "x");
        PaintCaches kept{PaintCaches::Sharing::none};
        for (double shift : {0.0, 20.0, 20.25}) {
            SCOPED_TRACE("moved by " + ::testing::PrintToString(shift));
            std::vector<DisplayItem> layered{LayerItem{}};
            for (DisplayItem& item : scene(shift))
                layered.push_back(std::move(item));
            layered.emplace_back(EndItem{});
            PaintCaches fresh{PaintCaches::Sharing::none};
            EXPECT_TRUE(samePixels(paintedOnClear(layered, ratio, kept), paintedOnClear(scene(shift), ratio, fresh)));
        }
    }
}

TEST(Painting, ALargeLayerWithFadedEndsPaintedStraightWhereItsMaskIsOpaqueTakesThePixelsOfItsImage)
{
    // A lane of cards far larger than any kept picture, faded out at both ends by its mask. Where
    // the mask is an opaque colour the lane is painted straight onto the window; the same mask
    // with an opaque gradient in the middle sends all of it through images. Both must give the same
    // pixels but for a level or two where translucent edges blend over the window rather than over
    // the clear image, whether the frame repaints the whole window or an area across a faded end.
    testing::ensureQtApplication();
    const Size lane{1000, 250};
    const auto strip = [](double left, double width) {
        Path path;
        path.addRect({{left, 0}, {width, 250}});
        return path;
    };
    const auto laneWith = [&](Paint middle) {
        std::vector<DisplayItem> items{LayerItem{.masked = true}};
        for (double y = 10; y < lane.height; y += 50) {
            for (double x = 4; x < lane.width; x += 60) {
                std::vector<DisplayItem> one = card({x + y / 100, y}, x < 500 ? "K" : "J");
                items.insert(items.end(), one.begin(), one.end());
            }
        }
        const Color clear{0, 0, 0, 0};
        items.insert(items.end(),
                     {MaskItem{}, FillItem{strip(0, 40), LinearPaint{{{clear, 0}, {black, 1}}, {0, 0}, {40, 0}}},
                      FillItem{strip(40, lane.width - 80), std::move(middle)},
                      FillItem{strip(lane.width - 40, 40), LinearPaint{{{black, 0}, {clear, 1}}, {lane.width - 40, 0}, {lane.width, 0}}},
                      EndItem{}});
        return items;
    };
    const auto paintedIn = [&](const std::vector<DisplayItem>& items, double ratio, QRectF area) {
        const QSizeF size(lane.width, lane.height);
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRect(area);
        DisplayList list;
        list.items = items;
        PaintCaches caches{PaintCaches::Sharing::none};
        QtPainter(testing::testMeasurer(), caches).paint(painter, list, area);
        painter.end();
        return image;
    };
    const std::vector<DisplayItem> straight = laneWith(black);
    const std::vector<DisplayItem> imaged = laneWith(LinearPaint{{{black, 0}, {black, 1}}, {40, 0}, {lane.width - 40, 0}});
    for (double ratio : {1.0, 2.0}) {
        for (QRectF area : {QRectF(0, 0, lane.width, lane.height), QRectF(lane.width - 70, 30, 60, 80)}) {
            SCOPED_TRACE(::testing::PrintToString(ratio) + "x, area at " + ::testing::PrintToString(area.x()));
            EXPECT_TRUE(nearPixels(paintedIn(straight, ratio, area), paintedIn(imaged, ratio, area), 2));
        }
    }
}

TEST(Painting, AChangeOfDrawingReachesItsItemsAndWholeGroupsWhereItsEffectSpreads)
{
    const auto fill = [](Rect rect) {
        Path path;
        path.addRect(rect);
        return FillItem{path, black};
    };
    const FillItem still = fill({{0, 0}, {10, 10}});
    const FillItem before = fill({{50, 50}, {10, 10}});
    const FillItem after = fill({{50, 60}, {10, 10}});
    const auto clear = [&](FillItem item) {
        item.paint = Color{0, 0, 0, 0};
        return item;
    };
    const ClipItem clipToSixty{fill({{0, 0}, {60, 60}}).path};
    const LayerItem shadowed{.shadow = Shadow{.color = black, .radius = 2, .x = 0, .y = 4}};
    const FillItem top = fill({{0, 0}, {10, 10}});
    const FillItem topMoved = fill({{0, 2}, {10, 10}});
    const FillItem middle = fill({{0, 40}, {10, 10}});
    const FillItem bottom = fill({{0, 90}, {10, 10}});
    const FillItem bottomMoved = fill({{0, 92}, {10, 10}});
    struct Case {
        const char* name;
        std::vector<DisplayItem> old;
        std::vector<DisplayItem> now;
        // What the areas cover together, and a place none of them may meet.
        QRectF area;
        QRectF untouched = QRectF();
    };
    const std::vector<Case> cases{
        {"the same drawing reaches nothing", {still, before}, {still, before}, QRectF()},
        {"a moved fill reaches where it was and where it is", {still, before}, {still, after}, QRectF(50, 50, 10, 20)},
        {"a fill that went reaches where it was", {still, before}, {still}, QRectF(50, 50, 10, 10)},
        {"inside a transform, where it lies on screen",
         {TransformItem{AffineTransform::translation(100, 0)}, before, EndItem{}},
         {TransformItem{AffineTransform::translation(100, 0)}, after, EndItem{}},
         QRectF(150, 50, 10, 20)},
        {"inside a shadowed layer, the layer and its shadow",
         {shadowed, still, before, EndItem{}},
         {shadowed, still, after, EndItem{}},
         QRectF(-6, -2, 72, 82)},
        {"a group fading reaches all it holds",
         {LayerItem{.opacity = 1}, still, before, EndItem{}},
         {LayerItem{.opacity = 0.5}, still, before, EndItem{}},
         QRectF(0, 0, 60, 60)},
        {"a fill leaving a clip reaches where the clip let it show and where it is",
         {clipToSixty, still, fill({{50, 50}, {20, 20}}), EndItem{}},
         {clipToSixty, still, EndItem{}, fill({{50, 50}, {20, 20}})},
         QRectF(50, 50, 20, 20),
         QRectF(0, 0, 10, 10)},
        {"inside a clip, no further than the clip lets show",
         {clipToSixty, fill({{50, 50}, {20, 20}}), EndItem{}},
         {clipToSixty, fill({{50, 60}, {20, 20}}), EndItem{}},
         QRectF(50, 50, 10, 10)},
        {"a fill of no opacity reaches nothing, wherever it lies", {still, clear(before)}, {still, clear(after)}, QRectF()},
        {"changes at both ends reach nothing between them",
         {top, middle, bottom},
         {topMoved, middle, bottomMoved},
         QRectF(0, 0, 10, 102),
         QRectF(0, 40, 10, 10)},
        {"a fill that came among others reaches only its place",
         {top, middle, bottom},
         {top, fill({{20, 40}, {10, 10}}), middle, bottom},
         QRectF(20, 40, 10, 10),
         QRectF(0, 40, 10, 10)},
        {"inside groups opened alike, only what changed inside",
         {clipToSixty, top, middle, EndItem{}},
         {clipToSixty, topMoved, middle, EndItem{}},
         QRectF(0, 0, 10, 12),
         QRectF(0, 40, 10, 10)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DisplayList old;
        old.items = test.old;
        DisplayList now;
        now.items = test.now;
        QRectF area;
        for (const QRectF& reached : changedAreas(old, now)) {
            EXPECT_FALSE(reached.intersects(test.untouched));
            area |= reached;
        }
        EXPECT_EQ(area.isEmpty(), test.area.isEmpty());
        if (!test.area.isEmpty()) {
            EXPECT_EQ(area, test.area);
        }
    }
}

// Records the region of every paint of a widget.
struct Paints : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The widget painted into an image of its size, all of it or only `region` (where it lies).
QImage rendered(QWidget& widget, const QRegion& region = {})
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, region.boundingRect().topLeft(), region);
    return image;
}

// A label reading a number, the only part of its window that changes.
struct Counter {
    Observable<int>* value;

    View body(Context& context) const
    {
        context.observe(*value);
        return Text("Count " + std::to_string(value->get())).frame(FixedFrame{.width = 100, .height = 40});
    }
    bool operator==(const Counter&) const = default;
};

TEST(Painting, AViewWidgetRepaintsOnlyWhereItsDrawingChanged)
{
    Observable<int> value{1};
    testing::WidgetHarness harness(
        HStack(HStackLayout{.spacing = 0}, {Text("Still").frame(FixedFrame{.width = 100, .height = 40}), View(Counter{&value})}),
        {200, 40});
    Paints paints;
    harness.widget().installEventFilter(&paints);
    value.set(2);
    harness.settle();
    harness.widget().removeEventFilter(&paints);
    EXPECT_FALSE(paints.painted.isEmpty());
    // The label's text, with a pixel of antialiasing around it; nothing of "Still".
    EXPECT_GE(paints.painted.boundingRect().left(), 98);
    EXPECT_TRUE(QRect(100, 0, 100, 40).adjusted(-2, -2, 2, 2).contains(paints.painted.boundingRect()));
}

TEST(Painting, AScrollIsRepaintedThoughAnotherPartIsPaintedBeforeItsRepaint)
{
    // A scroll's drawing is compared as the window is about to paint; a paint of another part that
    // comes first must not leave the scrolled view showing as it was.
    const View rows = VStack(VStackLayout{.spacing = 0}, {Text("One").frame(FixedFrame{100, 40}), Text("Two").frame(FixedFrame{100, 40})});
    testing::WidgetHarness harness(
        HStack(HStackLayout{.spacing = 0},
               {Text("Still").frame(FixedFrame{.width = 100, .height = 40}), ScrollView(rows).frame(FixedFrame{100, 40})}),
        {200, 40});
    ViewWidget& widget = harness.widget();
    QWheelEvent wheel(QPointF(150, 20), widget.mapToGlobal(QPointF(150, 20)), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
    widget.repaint(QRect(0, 0, 20, 20));
    harness.settle();
    const QImage shown = widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_TRUE(samePixels(shown, drawn));
}

TEST(Painting, AViewWidgetRepaintsChangesFarApartEachAloneWithThePixelsOfAWholeRepaint)
{
    Observable<int> value{1};
    const View window = VStack(VStackLayout{.spacing = 0},
                               {View(Counter{&value}), Text("Still").frame(FixedFrame{.width = 100, .height = 120}), View(Counter{&value})})
                            .background(Rectangle().fill(Color{0.2, 0.4, 0.9, 0.6}))
                            .clipShape(RoundedRectangle(12));
    testing::WidgetHarness harness(window, {100, 200});
    harness.settle();
    QImage shown = rendered(harness.widget());
    Paints paints;
    harness.widget().installEventFilter(&paints);
    value.set(2);
    harness.settle();
    harness.widget().removeEventFilter(&paints);
    // The two counters, and nothing of "Still" between them.
    EXPECT_TRUE(paints.painted.intersects(QRect(0, 0, 100, 40)));
    EXPECT_TRUE(paints.painted.intersects(QRect(0, 160, 100, 40)));
    EXPECT_FALSE(paints.painted.intersects(QRect(0, 50, 100, 100)));
    QPainter painter(&shown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRegion(paints.painted);
    painter.drawImage(0, 0, rendered(harness.widget(), paints.painted));
    painter.end();
    EXPECT_TRUE(samePixels(shown, rendered(harness.widget())));
}

TEST(Painting, AViewWidgetScrolledByTheWheelRepaintsOnlyWhereItsDrawingChanged)
{
    std::vector<View> rows;
    for (int index = 0; index < 10; ++index)
        rows.push_back(Text("Row " + std::to_string(index)).frame(FixedFrame{.width = 100, .height = 20}));
    testing::WidgetHarness harness(
        HStack(HStackLayout{.spacing = 0},
               {Text("Still").frame(FixedFrame{.width = 100, .height = 40}),
                ScrollView(VStack(VStackLayout{.spacing = 0}, std::move(rows))).frame(FixedFrame{.width = 100, .height = 40})}),
        {200, 40});
    Paints paints;
    harness.widget().installEventFilter(&paints);
    harness.wheel({150, 20}, 1);
    harness.settle();
    harness.widget().removeEventFilter(&paints);
    EXPECT_FALSE(paints.painted.isEmpty());
    // The scroll view's rows, with a pixel of antialiasing around them; nothing of "Still".
    EXPECT_TRUE(QRect(100, 0, 100, 40).adjusted(-2, -2, 2, 2).contains(paints.painted.boundingRect()));
}

TEST(Painting, AViewWidgetGrabbedBeforeItsWindowUpdatesShowsTheTreeAsItIsAndTheWindowRepaintsTheChange)
{
    testing::ensureQtApplication();
    ManualExecutor executor;
    Observable<int> value{1};
    ViewWidget widget(View(Counter{&value}), executor, testing::testMeasurer());
    widget.resize(100, 40);
    widget.show();
    QCoreApplication::processEvents();
    value.set(2);
    // Evaluated and laid out, the window's update not yet delivered: a grab paints now.
    executor.runUntilIdle();
    const QImage grabbed = widget.grab().toImage();
    ViewWidget counted(View(Counter{&value}), executor, testing::testMeasurer());
    counted.resize(100, 40);
    EXPECT_TRUE(samePixels(grabbed, counted.grab().toImage()));
    // The window itself still shows the count before: it repaints the change.
    Paints paints;
    widget.installEventFilter(&paints);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    widget.removeEventFilter(&paints);
    EXPECT_TRUE(paints.painted.intersects(QRect(0, 0, 100, 40)));
}

TEST(Painting, AViewWidgetPaintsItsTreeAtItsSize)
{
    testing::ensureQtApplication();
    ManualExecutor executor;
    ViewWidget widget(Circle().fill(Color{0, 0, 1, 1}).padding(5), executor, testing::testMeasurer());
    widget.resize(40, 30);
    QImage grabbed = widget.grab().toImage();
    EXPECT_EQ(grabbed.pixelColor(20, 15), QColor(0, 0, 255));
    EXPECT_EQ(grabbed.pixelColor(20, 2).blue(), grabbed.pixelColor(20, 2).red());
}

} // namespace
} // namespace tavlo::ui
