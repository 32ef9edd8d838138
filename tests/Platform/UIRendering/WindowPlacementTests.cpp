// A rectangle of a named coordinate space carried out of a view widget that sits inside a larger
// window: to the widget's points, the window's, and global y-up screen points, and drawn into an
// image as the window shows it.
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tavlo::ui {
namespace {

// An 80 × 40 card padded by 5 at the top left of a 200 × 100 widget: the card's space starts at
// (5, 5). The widget lies at (10, 20) inside its window.
struct CardWindow {
    // Members are destroyed in reverse order, so the window and the widget inside it go before the
    // executor that the widget was given.
    ManualExecutor executor;
    QWidget window;
    // Not deleted here: the window is passed as its parent, and a Qt parent deletes its children.
    ViewWidget* widget;

    CardWindow()
    {
        // The space is named before the padding is added, so "card" covers the 80 × 40 frame and
        // not the padded 90 × 50.
        widget = new ViewWidget(Rectangle().fill(Color{0, 0.5, 1, 1}).frame(FixedFrame{80, 40}).coordinateSpace("card").padding(5),
                                executor, testing::testMeasurer(), {}, &window);
        window.resize(300, 200);
        widget->setGeometry(10, 20, 200, 100);
        window.move(100, 50);
        window.show();
        // Lays out at once, so the tests can ask for positions without running the event loop
        // first.
        widget->layoutIfNeeded();
    }

    // The caller shares ownership, so the placement can outlive this struct and its window.
    std::shared_ptr<WindowPlacement> placement() { return widget->tree().environment()[env::windowPlacement]; }
};

TEST(WindowPlacement, CarriesARectangleOfANamedSpaceToTheContentTheWindowAndTheScreen)
{
    testing::ensureQtApplication();
    CardWindow shown;
    const std::shared_ptr<WindowPlacement> placement = shown.placement();
    ASSERT_TRUE(placement);

    const Rect inCard{{10, 5}, {20, 10}};
    // The card's origin is added: (10, 5) + (5, 5) = (15, 10). The size stays as it was.
    EXPECT_EQ(placement->contentRect("card", inCard), (Rect{{15, 10}, {20, 10}}));
    EXPECT_EQ(placement->contentRect("elsewhere", inCard), std::nullopt) << "no view names that space";
    // Adds the widget's place in the window: (15, 10) + (10, 20) = (25, 30).
    EXPECT_EQ(placement->windowRect({{15, 10}, {20, 10}}), (Rect{{25, 30}, {20, 10}}));

    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // Asked of Qt rather than taken as (100, 50), since the platform may place the window
    // elsewhere.
    const QPoint windowCorner = shown.window.mapToGlobal(QPoint(0, 0));
    const double bottom = primary.y() + primary.height();
    // The 65 is the rectangle's lower edge, 55 + 10. With a primary screen 800 high at (0, 0) and
    // the window at (100, 50), the result starts at (180, 685).
    EXPECT_EQ(placement->screenRect({{80, 55}, {20, 10}}),
              (Rect{{windowCorner.x() + 80.0 - primary.x(), bottom - (windowCorner.y() + 65.0)}, {20, 10}}))
        << "y grows upward from the primary screen's bottom";
    EXPECT_EQ(placement->frame(), (Rect{{windowCorner.x() - double(primary.x()), bottom - (windowCorner.y() + 200.0)}, {300, 200}}));
    // The window's own screen gives the area, yet it is still flipped against the primary screen's
    // bottom.
    const QRect available = shown.window.screen()->availableGeometry();
    EXPECT_EQ(placement->visibleFrame(),
              (Rect{{double(available.x() - primary.x()), bottom - (available.y() + available.height())},
                    {double(available.width()), double(available.height())}}));
}

TEST(WindowPlacement, ASnapshotDrawsTheContentRectangleAtTheWindowsScale)
{
    testing::ensureQtApplication();
    CardWindow shown;
    const std::shared_ptr<WindowPlacement> placement = shown.placement();
    const std::optional<Image> card = placement->snapshot({{5, 5}, {80, 40}});
    ASSERT_TRUE(card);
    const double scale = shown.widget->devicePixelRatioF();
    EXPECT_EQ(card->pixelSize(), (Size{80 * scale, 40 * scale}));
    const RGBABitmap& pixels = *card->bitmap();
    // Rows are stepped by bytesPerRow, which may exceed 4 × width. At scale 1 this is row 20,
    // column 40.
    const std::uint8_t* middle = pixels.pixels.data() + pixels.bytesPerRow * (pixels.height / 2) + 4 * (pixels.width / 2);
    EXPECT_NEAR(middle[0], 0, 1);
    // Half of 255 is 127.5, so the tolerance admits rounding either way.
    EXPECT_NEAR(middle[1], 128, 1);
    EXPECT_NEAR(middle[2], 255, 1);
    EXPECT_EQ(middle[3], 255);

    EXPECT_EQ(placement->snapshot({{5, 5}, {0, 40}}), std::nullopt) << "an empty rectangle";
    EXPECT_EQ(placement->snapshot({{400, 300}, {10, 10}}), std::nullopt) << "outside the content";
}

TEST(WindowPlacement, AnswersNothingOnceTheWindowIsGone)
{
    testing::ensureQtApplication();
    std::shared_ptr<WindowPlacement> placement;
    {
        // The inner scope destroys the window while the outer pointer keeps the placement alive.
        CardWindow shown;
        placement = shown.placement();
    }
    EXPECT_EQ(placement->contentRect("card", {{0, 0}, {1, 1}}), std::nullopt);
    EXPECT_EQ(placement->windowRect({{0, 0}, {1, 1}}), std::nullopt);
    EXPECT_EQ(placement->frame(), std::nullopt);
    EXPECT_EQ(placement->visibleFrame(), std::nullopt);
    EXPECT_EQ(placement->snapshot({{0, 0}, {1, 1}}), std::nullopt);
}

} // namespace
} // namespace tavlo::ui
