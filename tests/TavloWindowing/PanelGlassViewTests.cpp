// The window's glass around the panel's views, on Qt's offscreen platform: while the window is cut
// to a part of itself, the glass is drawn there alone, so nothing of it hides what lies behind the
// rest of the window; uncut, it fills the window again.
#include "TavloWindowing/PanelGlassView.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/WidgetWindowPlacement.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(PanelGlassViewTest, TheGlassKeepsToThePartOfTheWindowThatStillShows)
{
    testing::ensureQtApplication();
    ManualExecutor executor;
    auto* content = new ui::ViewWidget(ui::Rectangle().fill(ui::Color{0, 0, 0, 0}), executor, testing::testMeasurer());
    PanelGlassView glass(8, content);
    glass.setAttribute(Qt::WA_TranslucentBackground);
    glass.resize(200, 100);
    glass.show();
    ui::WidgetWindowPlacement placement(*content, testing::testMeasurer());
    const auto alphaAt = [&](int x, int y) { return glass.grab().toImage().pixelColor(x, y).alpha(); };
    ASSERT_GT(alphaAt(100, 80), 0) << "uncut, the glass fills the window";

    placement.setShownRegion(ui::Rect{{0, 0}, {200, 30}});
    EXPECT_GT(alphaAt(100, 15), 0) << "the lip keeps its glass";
    EXPECT_EQ(alphaAt(100, 80), 0) << "beside the lip the window shows nothing";

    placement.setShownRegion(std::nullopt);
    EXPECT_GT(alphaAt(100, 80), 0) << "restored, the glass fills the window again";
}

} // namespace
} // namespace tavlo
