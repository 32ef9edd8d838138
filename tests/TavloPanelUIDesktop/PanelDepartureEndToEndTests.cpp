// A paste from the palette of the assembled application under a private X server: Return, typed by
// xdotool on the focused stored clip, writes that clip's stored text to the clipboard, and a
// picture of the leading part of its row (a title's 220 by 28 points), as the window shows it,
// departs from that place on the screen toward the middle of where the paste went.
#include "AssembledPanelTest.h"

#include "DomainFakes/SampleApps.h"
#include "Platform/UI/Animation/QtFrameClock.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePasteboard.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/DepartAnimator.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelRootView.h"
#include "TavloPanelUI/Controller/PanelShellActions.h"
#include "TavloSettings/Preferences.h"
#include "TavloStorage/Clips/ClipTesting.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace tavlo {
namespace {

using PanelDepartureEndToEndTest = testing::AssembledPanelTest;

// The channels of a premultiplied RGBA pixel.
std::array<int, 4> pixel(const RGBABitmap& bitmap, int x, int y)
{
    const std::uint8_t* bytes = bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.bytesPerRow + static_cast<std::size_t>(x) * 4;
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

TEST_F(PanelDepartureEndToEndTest, ReturnPastesTheFocusedClipAndAPictureOfItsRowDepartsTowardThePaste)
{
    static_cast<testing::FakeFrontmostAppTracker&>(*adapters.frontmost).activate(RunningAppHandle{12, testing::apps::terminal});
    ASSERT_TRUE(assemble());
    preferences->panelLayout.set(PanelLayout::palette);
    ASSERT_TRUE(store({testing::textCopy("departing words")}));

    PanelPlatform platform = panelPlatform();
    platform.motionClock = std::make_shared<ui::QtFrameClock>();
    controller = PanelController::make(app, PanelTiming::standard(clock), platform);
    const ui::Rect target{{600, 400}, {200, 100}};
    controller->shellActions.setNotifying(PanelShellActions{.departTarget = [target] { return target; }});
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget(ui::View(PanelRootView::make(controller, PanelGlass::window)), main, measurer);
    widget.resize(820, 500);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    app->panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    ASSERT_TRUE(settleUntil([&] {
        clock.advance(Duration::milliseconds(10), main);
        return !app->panel->results.get().empty();
    }));
    const ClipID clip = app->panel->results.get().front().id;
    app->panel->setFocused(clip);
    ASSERT_TRUE(settleUntil([&] {
        const std::optional<DepartSource> source = controller->departSource.get();
        return source && source->clip == clip;
    }));
    const ui::Rect row = controller->departSource.get()->frame;
    EXPECT_EQ(row.size, (ui::Size{220, 28})) << "a title's box, not the whole row";
    const std::optional<ui::Rect> rowInWidget = controller->departRoot.lock()->contentRect("tavlo.departRoot", row);
    ASSERT_TRUE(rowInWidget);
    const QImage shown = widget.grab().toImage();

    const std::string window = std::to_string(widget.winId());
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "--window", window, "Return"});
    const auto& flight = controller->departAnimator->flight();
    // The paste waits out its delays on the virtual clock.
    ASSERT_TRUE(settleUntil([&] {
        clock.advance(Duration::milliseconds(10), main);
        return flight.has_value();
    })) << "nothing departed";

    auto& pasteboard = static_cast<testing::FakePasteboard&>(*adapters.pasteboard);
    ASSERT_FALSE(pasteboard.writes().empty());
    EXPECT_EQ(pasteboard.writes().back().payload.items.at(0).representations.at(0).data, testing::bytes("departing words"));

    const double scale = widget.devicePixelRatioF();
    EXPECT_EQ(flight->image.pixelSize(), (ui::Size{row.size.width * scale, row.size.height * scale})) << "the row, at the window's scale";
    const RGBABitmap* picture = flight->image.bitmap();
    ASSERT_NE(picture, nullptr);
    // The picture is of the row alone, so its translucent fill lacks the window beneath; where the
    // row is opaque it must show exactly what the window shows.
    const int y = picture->height / 2;
    int x = 0;
    while (x < picture->width && pixel(*picture, x, y)[3] != 255)
        ++x;
    ASSERT_LT(x, picture->width) << "the row's middle line is nowhere opaque";
    const QColor onScreen =
        shown.pixelColor(static_cast<int>(rowInWidget->origin.x * scale) + x, static_cast<int>(rowInWidget->origin.y * scale) + y);
    const std::array<int, 4> pictured = pixel(*picture, x, y);
    EXPECT_LE(std::abs(pictured[0] - onScreen.red()), 1);
    EXPECT_LE(std::abs(pictured[1] - onScreen.green()), 1);
    EXPECT_LE(std::abs(pictured[2] - onScreen.blue()), 1);
    EXPECT_EQ(flight->path.end, (ui::Point{700, 450})) << "the middle of the paste's destination";
    EXPECT_EQ(flight->path.source.size, row.size);
}

} // namespace
} // namespace tavlo
