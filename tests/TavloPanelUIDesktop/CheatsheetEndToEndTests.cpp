// The cheatsheet window of the application as the composition root assembles it over a temporary
// library, under a private X server: a pinboard shortcut bound through the profile store shows as
// its row, xdotool types into the filter, Ctrl+W closes the window and the next show opens a fresh
// one.
#include "AssembledPanelTest.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/ViewWindow.h"
#include "Tavlo/ShellController.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/Overlays/ActionCatalog.h"
#include "TavloPanelUI/Overlays/CheatsheetWindow.h"
#include "TavloPanelUI/Controller/PanelController.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

// Each line's title as drawn: the arrangement a line did not choose is placed with no size.
void collectRows(const ui::LayoutDump::Node& node, std::vector<std::string>& titles)
{
    // Returning here drops the whole subtree, so a title inside a collapsed arrangement is not
    // counted a second time beside the one that is drawn.
    if (node.frame.width() <= 0 || node.frame.height() <= 0)
        return;
    if (node.testTag == "cheatsheet.title" && node.text) {
        titles.push_back(node.text->text);
        return;
    }
    for (const ui::LayoutDump::Node& child : node.children)
        collectRows(child, titles);
}

// Sets the flag even when no pinboard was made, so the flag alone does not prove that a shortcut
// was bound; the test also waits for the binding to appear.
Task<void> bindPinboardShortcut(std::shared_ptr<AppModel> app, bool* done)
{
    const std::optional<PinboardID> pinboard =
        co_await app->organization->createPinboard("Work", std::nullopt, std::nullopt, std::nullopt, {});
    if (pinboard)
        co_await app->profiles->bindHotkey(KeyCombo{18, KeyCombo::Modifiers{KeyCombo::Modifiers::control, KeyCombo::Modifiers::option}},
                                           HotkeyAction::openPinboard(*pinboard));
    *done = true;
}

class CheatsheetEndToEndTest : public testing::AssembledPanelTest {
protected:
    // Reads the titles from the laid-out tree rather than from a model, so it sees what the filter
    // left in the window. It needs an open window, since the pointer is dereferenced unchecked.
    std::vector<std::string> rowTitles()
    {
        ui::ViewWindow& window = *controller->cheatsheetWindow->window();
        // The dump holds frames, and `collectRows` judges by their size, so pending layout has to
        // be done first.
        window.widget().layoutIfNeeded();
        std::vector<std::string> titles;
        collectRows(window.tree().dump().root(), titles);
        return titles;
    }

    // Looked up anew on each call, because the field belongs to the current window and the test
    // opens two of them. Wait until the field exists before calling this.
    QLineEdit& filterField() { return *controller->cheatsheetWindow->window()->widget().findChild<QLineEdit*>(); }
};

TEST_F(CheatsheetEndToEndTest, TypedFilterNarrowsTheRowsCtrlWClosesAndShowOpensAFreshWindow)
{
    ASSERT_TRUE(assemble());
    bool bound = false;
    spawnDetached(main, bindPinboardShortcut(app, &bound));
    ASSERT_TRUE(settleUntil([&] { return bound && !app->profiles->hotkeyBindings.get().empty(); }));

    controller = PanelController::make(app, PanelTiming::standard(clock), panelPlatform());
    ShellController shell(ShellLaunchOptions{}, ShellController::Runtime{main, clock, main});
    shell.installMainMenu();

    controller->cheatsheetWindow->show(*controller);
    ASSERT_NE(controller->cheatsheetWindow->window(), nullptr);
    // The top-level widget is the one whose X window id xprop and xdotool can address.
    QWidget* window = controller->cheatsheetWindow->window()->widget().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const std::string id = std::to_string(window->winId());
    const auto role = server.runClient({"xprop", "-id", id, "WM_WINDOW_ROLE", "WM_NAME"});
    EXPECT_NE(role.output.find("WM_WINDOW_ROLE(STRING) = \"com.pemtar.Tavlo.previewWindow\""), std::string::npos) << role.output;
    EXPECT_NE(role.output.find("\"Keyboard Shortcuts\""), std::string::npos) << role.output;
    ASSERT_TRUE(settleUntil([&] { return window->findChild<QLineEdit*>() != nullptr; }));
    // The unfiltered list is the baseline for both later checks: typing must give fewer rows, and
    // a fresh window must give just as many again.
    const std::vector<std::string> every = rowTitles();
    EXPECT_NE(std::ranges::find(every, "Open Work"), every.end());

    xdotool({"windowfocus", "--sync", id});
    // The X server's focus change reaches Qt as an event, so `--sync` alone does not mean that Qt
    // already counts the window as active.
    ASSERT_TRUE(settleUntil([&] { return QApplication::activeWindow() == window; }));
    // The coordinates are relative to the window, 200 across and 27 down; the wait for focus below
    // proves that the click hit the filter field.
    xdotool({"mousemove", "--window", id, "200", "27", "click", "1"});
    ASSERT_TRUE(settleUntil([&] { return filterField().hasFocus(); }));
    xdotool({"type", "--window", id, "paste"});
    ASSERT_TRUE(settleUntil([&] { return filterField().text() == "paste"; })) << filterField().text().toStdString();
    // Waited for separately from the field's text, as the rows may follow the text only after more
    // work on the executor.
    ASSERT_TRUE(settleUntil([&] { return rowTitles().size() < every.size(); }));
    const std::vector<std::string> matching = rowTitles();
    EXPECT_FALSE(matching.empty());
    EXPECT_EQ(matching.front(), "Paste");
    // The front row is checked by name above; the others need only satisfy the catalog's own
    // matching, so new actions that match do not break the test.
    for (const std::string& title : matching)
        EXPECT_TRUE(ActionCatalog::matches(title, "paste")) << title;

    // Sent without a window id, so it goes through the server's keyboard to whichever window has
    // the focus, here the cheatsheet.
    xdotool({"key", "ctrl+w"});
    ASSERT_TRUE(settleUntil([&] { return controller->cheatsheetWindow->window() == nullptr; }));

    controller->cheatsheetWindow->show(*controller);
    ASSERT_NE(controller->cheatsheetWindow->window(), nullptr);
    ASSERT_TRUE(settleUntil([&] { return controller->cheatsheetWindow->window()->widget().findChild<QLineEdit*>() != nullptr; }));
    // An empty field and the full number of rows show that the filter did not survive the closed
    // window.
    EXPECT_EQ(filterField().text(), "");
    EXPECT_EQ(rowTitles().size(), every.size());
    // The second window is still open, so its closing is reported here, before the fixture drops
    // the controller.
    controller->cheatsheetWindow->windowWillClose();
}

} // namespace
} // namespace tavlo
