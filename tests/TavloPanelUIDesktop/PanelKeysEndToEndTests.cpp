// The panel's keys as X delivers them, typed by xdotool into the palette of the assembled
// application under a private X server: the query field bound to the model, the controller's key
// handling behind it, a real library and search, a recording announcer and a preferences file.
#include "AssembledPanelTest.h"

#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "SystemFakes/FakePasteboard.h"
#include "SystemFakes/RecordingAnnouncer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelRegion.h"
#include "TavloPanelUI/PanelRootView.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettings/UserDefaults.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TestSupport/FileContents.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using PanelKeysEndToEndTest = testing::AssembledPanelTest;

TEST_F(PanelKeysEndToEndTest, KeysFromTheServerMovePasteSelectPeelStoreRevealAndAnnounce)
{
    const std::filesystem::path settings = folder / "Settings";
    preferences = std::make_shared<Preferences>(std::make_shared<UserDefaults>(settings));
    ASSERT_TRUE(assemble());
    preferences->panelLayout.set(PanelLayout::palette);
    // Oldest first; the palette lists them newest first.
    ASSERT_TRUE(store({testing::textCopy("invoice march"), testing::textCopy("invoice april"), testing::textCopy("grocery list"),
                       testing::textCopy("hunter2 is the password", ContentKind::text, Sensitivity::sensitive)}));

    PanelPlatform platform = panelPlatform();
    const auto announcer = std::make_shared<testing::RecordingAnnouncer>();
    platform.announcer = announcer;
    controller = PanelController::make(app, PanelTiming::standard(clock), platform);
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget(ui::View(PanelRootView::make(controller, PanelGlass::window)), main, measurer);
    widget.resize(820, 500);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    const std::string window = std::to_string(widget.winId());
    PanelModel& panel = *app->panel;
    const auto settleOnClock = [&](const std::function<bool()>& condition) {
        return settleUntil([&] {
            clock.advance(Duration::milliseconds(10), main);
            return condition();
        });
    };
    const auto open = [&](std::size_t results) {
        panel.open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        xdotool({"windowfocus", "--sync", window});
        return settleOnClock([&] { return panel.results.get().size() == results && panel.focused.get(); });
    };
    const auto keys = [&](std::vector<std::string> pressed) {
        pressed.insert(pressed.begin(), {"key", "--window", window, "--delay", "40"});
        xdotool(pressed);
    };
    const auto field = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };

    ASSERT_TRUE(open(4));
    const std::vector<ClipSummary> listed = panel.results.get();
    keys({"Down", "Down"});
    ASSERT_TRUE(settleOnClock([&] { return panel.focused.get() == listed[2].id; })) << "Down twice focuses the third clip";
    keys({"Return"});
    auto& pasteboard = static_cast<testing::FakePasteboard&>(*adapters.pasteboard);
    ASSERT_TRUE(settleOnClock([&] { return !pasteboard.writes().empty(); })) << "Return pasted nothing";
    EXPECT_EQ(pasteboard.writes().back().payload.items.at(0).representations.at(0).data, testing::bytes("invoice april"));

    // Select-all takes the query's text first, then every result; Escape peels them one at a time.
    ASSERT_TRUE(open(4));
    xdotool({"type", "--window", window, "--delay", "40", "inv"});
    ASSERT_TRUE(settleOnClock([&] { return panel.queryText.get() == "inv" && panel.results.get().size() == 2; }));
    keys({"ctrl+a"});
    ASSERT_TRUE(settleOnClock([&] { return field() && field()->selectedText() == "inv"; })) << "the field's text is selected first";
    EXPECT_TRUE(panel.selection.get().empty());
    keys({"ctrl+a"});
    ASSERT_TRUE(settleOnClock([&] { return panel.selection.get().size() == 2; })) << "then every result";
    keys({"Escape"});
    ASSERT_TRUE(settleOnClock([&] { return panel.selection.get().empty(); }));
    EXPECT_EQ(panel.queryText.get(), "inv") << "the first Escape peels only the selection";
    keys({"Escape"});
    ASSERT_TRUE(settleOnClock([&] { return panel.queryText.get().empty() && panel.results.get().size() == 4; }));

    // The layout switch is stored in the preferences file, both ways.
    const auto storedLayout = [&] { return testing::contentsOf(settings / UserDefaults::fileName); };
    keys({"ctrl+alt+l"});
    ASSERT_TRUE(settleOnClock([&] { return preferences->panelLayout.get() == PanelLayout::shelf; }));
    EXPECT_NE(storedLayout().find("\"shelf\""), std::string::npos) << storedLayout();
    keys({"ctrl+alt+l"});
    ASSERT_TRUE(settleOnClock([&] { return preferences->panelLayout.get() == PanelLayout::palette; }));
    EXPECT_NE(storedLayout().find("\"palette\""), std::string::npos) << storedLayout();

    keys({"ctrl+q"});
    ASSERT_TRUE(settleOnClock([&] { return controller->localStatus.get() == PanelStatus{PanelStatus::KeepsRunning{}}; }))
        << "the quit shortcut only says the application keeps running";

    // Holding Alt shows the focused sensitive clip's stored text; letting go masks it again.
    // The paste moved its clip to the front, so the sensitive clip is found where it now is.
    const std::vector<ClipSummary> now = panel.results.get();
    const auto masked = std::ranges::find(now, Sensitivity::sensitive, &ClipSummary::sensitivity);
    ASSERT_NE(masked, now.end());
    const ClipID secret = masked->id;
    for (auto step = now.begin(); step != masked; ++step)
        keys({"Down"});
    ASSERT_TRUE(settleOnClock([&] { return panel.focused.get() == secret; }));
    // Through the server's own keyboard, whose state then holds Alt, as a user's key would.
    xdotool({"windowfocus", "--sync", window});
    xdotool({"keydown", "alt"});
    clock.advance(Duration::milliseconds(150), main);
    ASSERT_TRUE(settleOnClock([&] {
        const auto texts = controller->revealedTexts.get();
        const auto found = texts.find(secret);
        return found != texts.end() && found->second == "hunter2 is the password";
    })) << "Alt held shows the stored text";
    EXPECT_TRUE(controller->isRevealed(secret));
    xdotool({"keyup", "alt"});
    ASSERT_TRUE(settleOnClock([&] { return !controller->isRevealed(secret) && controller->revealedTexts.get().empty(); }));

    // Both region keys move from the query to the scopes, and say so.
    const auto announcedScopes = [&] { return std::ranges::count(announcer->announcements, std::string("Scopes")); };
    const auto announced = [&] {
        std::string all;
        for (const std::string& announcement : announcer->announcements)
            all += "\"" + announcement + "\" ";
        return all;
    };
    keys({"ctrl+Tab"});
    ASSERT_TRUE(settleOnClock([&] { return announcedScopes() == 1; })) << announced();
    keys({"ctrl+shift+Tab"});
    ASSERT_TRUE(settleOnClock([&] { return controller->focusedRegion.get() == PanelRegion::query; }));
    keys({"F6"});
    ASSERT_TRUE(settleOnClock([&] { return announcedScopes() == 2; })) << announced();
}

} // namespace
} // namespace tavlo
