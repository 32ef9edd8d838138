// The cheatsheet window of the application as the composition root assembles it over a temporary
// library, under a private X server: a pinboard shortcut bound through the profile store shows as
// its row, xdotool types into the filter, Ctrl+W closes the window and the next show opens a fresh
// one.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/LoggingAnnouncer.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/ViewWidget.h"
#include "Platform/UI/ViewWindow.h"
#include "SystemFakes/FakeSystemAdapters.h"
#include "Tavlo/CompositionRoot.h"
#include "Tavlo/ShellController.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/EphemeralKeyStore.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/ActionCatalog.h"
#include "TavloPanelUI/CheatsheetWindow.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloSettings/Preferences.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

// Takes the assembled application through one session with its cheatsheet: the model is built, a
// pinboard gets a shortcut, the window is shown, and real X input filters and closes it before it
// is shown again. Models, controller and shell share one manual executor, and settleUntil() runs
// it together with Qt's events; nothing asynchronous moves on without it. The small coroutines at
// the top carry results out through pointers, which the test polls. Their targets must therefore
// outlive the tasks. Each input is followed by a wait for its effect, because it arrives through
// the X server.
void collectRows(const ui::LayoutDump::Node& node, std::vector<std::string>& titles)
{
    if (node.testTag == "cheatsheet.row") {
        // A row's title is its first direct child with text; returning there keeps the texts of
        // the keys out of the list.
        for (const ui::LayoutDump::Node& child : node.children)
            if (child.text) {
                titles.push_back(child.text->text);
                return;
            }
    }
    for (const ui::LayoutDump::Node& child : node.children)
        collectRows(child, titles);
}

Task<void> keep(std::shared_ptr<AppModel>* model, Task<std::shared_ptr<AppModel>> making)
{
    *model = co_await std::move(making);
}

// The model is taken by value, so it lives for as long as the coroutine does. The flag is set even
// when no pinboard was created; the test therefore also waits for the bindings to be filled.
Task<void> bindPinboardShortcut(std::shared_ptr<AppModel> app, bool* done)
{
    const std::optional<PinboardID> pinboard = co_await app->organization->createPinboard("Work", std::nullopt, std::nullopt, std::nullopt, {});
    if (pinboard)
        co_await app->profiles->bindHotkey(KeyCombo{18, KeyCombo::Modifiers{KeyCombo::Modifiers::control, KeyCombo::Modifiers::option}},
                                           HotkeyAction::openPinboard(*pinboard));
    *done = true;
}

// Turns the end of a task into a flag that settleUntil() can poll. The flag must live until the
// task is done.
Task<void> finish(Task<void> task, bool* done)
{
    co_await std::move(task);
    *done = true;
}

// Owns the X server, the temporary folders and the model, and takes the model down in order after
// the test.
class CheatsheetEndToEndTest : public ::testing::Test {
protected:
    CheatsheetEndToEndTest()
    {
        // Qt picks its platform and display when the application is created, so both variables are
        // set first. The server is a member and already has its display name here.
        qputenv("DISPLAY", QByteArray::fromStdString(server.displayName()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        testing::ensureQtApplication();
    }

    ~CheatsheetEndToEndTest() override
    {
        // The controller goes before the model it works on, and the model is shut down before it
        // is released.
        controller.reset();
        if (app) {
            bool stopped = false;
            spawnDetached(main, finish(app->shutdown(), &stopped));
            // The flag is a local of this block, so the wait also keeps the task from writing to
            // it after it is gone.
            settleUntil([&] { return stopped; });
        }
        app.reset();
        // Lets a minute of virtual time pass in one-second steps, so that work still waiting on
        // the clock falls due and runs while the executor and the clock exist.
        for (int step = 0; step < 60; ++step) {
            clock.advance(Duration::seconds(1), main);
            settleUntil([&] { return main.runUntilIdle() == 0; });
        }
    }

    // Runs the models' executor and Qt's event loop until the condition holds.
    bool settleUntil(const std::function<bool()>& condition)
    {
        // The executor is run again at each poll, since Qt's events can queue work for the models
        // and the other way round.
        return testing::processEventsUntil([&] {
            main.runUntilIdle();
            return condition();
        });
    }

    // A failed command is recorded with its subcommand and error output, but the test goes on to
    // its next wait.
    std::string xdotool(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        const auto result = server.runClient(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments[1] << ": " << result.errorOutput;
        return result.output;
    }

    // Needs the window open. Titles come in the order of the layout tree, so front() is the first
    // row of the first column.
    std::vector<std::string> rowTitles()
    {
        ui::ViewWindow& window = *controller->cheatsheetWindow->window();
        window.widget().layoutIfNeeded();
        std::vector<std::string> titles;
        collectRows(window.tree().dump().root(), titles);
        return titles;
    }

    QLineEdit& filterField() { return *controller->cheatsheetWindow->window()->widget().findChild<QLineEdit*>(); }

    // Declared first, so the server is running before the other members are made and stops after
    // they are gone.
    testing::XvfbServer server;
    testing::TemporaryDirectory folder;
    TavloPaths paths{folder / "Support", folder / "Caches", folder / "Temporary", {folder / "Run", folder / "Run"}};
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<testing::ManualTimeSource> time = std::make_shared<testing::ManualTimeSource>(Timestamp(1'700'000'000'000));
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    SystemAdapters adapters = testing::fakeSystemAdapters();
    std::shared_ptr<AppModel> app;
    std::shared_ptr<PanelController> controller;
};

TEST_F(CheatsheetEndToEndTest, TypedFilterNarrowsTheRowsCtrlWClosesAndShowOpensAFreshWindow)
{
    AppEnvironment environment = CompositionRoot::assemble(paths, adapters, preferences, std::make_shared<EphemeralKeyStore>(), time,
                                                           nullptr, {main, main, clock, nullptr});
    spawnDetached(main, keep(&app, AppModel::make(environment, preferences, adapters, AppModel::LiveOptions{},
                                                  AppModel::Runtime{main, clock, main})));
    ASSERT_TRUE(settleUntil([&] { return app != nullptr; }));
    bool bound = false;
    spawnDetached(main, bindPinboardShortcut(app, &bound));
    // Waits for the binding to be visible in the model as well as for the coroutine, as the
    // cheatsheet reads it from there.
    ASSERT_TRUE(settleUntil([&] { return bound && !app->profiles->hotkeyBindings.get().empty(); }));

    controller = PanelController::make(app, PanelTiming::standard(clock),
                                       PanelPlatform{std::make_shared<ui::LoggingAnnouncer>(), clock, time, Logger("com.pemtar.Tavlo", "Panel"), main});
    // Fixed so that the English titles compared below do not depend on the machine's language.
    controller->locale.set(Locale("en_US"));
    ShellController shell(ShellLaunchOptions{}, ShellController::Runtime{main, clock, main});
    shell.installMainMenu();

    controller->cheatsheetWindow->show(*controller);
    ASSERT_NE(controller->cheatsheetWindow->window(), nullptr);
    QWidget* window = controller->cheatsheetWindow->window()->widget().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The native X window's number, by which xprop and xdotool address the window from outside the
    // process.
    const std::string id = std::to_string(window->winId());
    const auto role = server.runClient({"xprop", "-id", id, "WM_WINDOW_ROLE", "WM_NAME"});
    EXPECT_NE(role.output.find("WM_WINDOW_ROLE(STRING) = \"TavloPreviewWindow\""), std::string::npos) << role.output;
    EXPECT_NE(role.output.find("\"Keyboard Shortcuts\""), std::string::npos) << role.output;
    ASSERT_TRUE(settleUntil([&] { return window->findChild<QLineEdit*>() != nullptr; }));
    // The rows without a filter are the measure for both later checks: fewer while filtering, as
    // many again in the fresh window.
    const std::vector<std::string> every = rowTitles();
    EXPECT_NE(std::ranges::find(every, "Open Work"), every.end());

    xdotool({"windowfocus", "--sync", id});
    // The X server may have moved the focus before Qt has handled the event, so Qt's own view is
    // awaited too.
    ASSERT_TRUE(settleUntil([&] { return QApplication::activeWindow() == window; }));
    // A real click at (200, 27) inside the window, which has to land in the filter field; the
    // focus check after it confirms that it did.
    xdotool({"mousemove", "--window", id, "200", "27", "click", "1"});
    ASSERT_TRUE(settleUntil([&] { return filterField().hasFocus(); }));
    xdotool({"type", "--window", id, "paste"});
    ASSERT_TRUE(settleUntil([&] { return filterField().text() == "paste"; })) << filterField().text().toStdString();
    // The field's text changes first and the rows follow once the views have run, so they get a
    // wait of their own.
    ASSERT_TRUE(settleUntil([&] { return rowTitles().size() < every.size(); }));
    const std::vector<std::string> matching = rowTitles();
    EXPECT_FALSE(matching.empty());
    EXPECT_EQ(matching.front(), "Paste");
    for (const std::string& title : matching)
        EXPECT_TRUE(ActionCatalog::matches(title, "paste")) << title;

    // Sent without a window number, so the keys go to whichever window has the focus, as from a
    // keyboard.
    xdotool({"key", "ctrl+w"});
    ASSERT_TRUE(settleUntil([&] { return controller->cheatsheetWindow->window() == nullptr; }));

    controller->cheatsheetWindow->show(*controller);
    ASSERT_NE(controller->cheatsheetWindow->window(), nullptr);
    ASSERT_TRUE(settleUntil([&] { return controller->cheatsheetWindow->window()->widget().findChild<QLineEdit*>() != nullptr; }));
    EXPECT_EQ(filterField().text(), "");
    EXPECT_EQ(rowTitles().size(), every.size());
    // The fixture's teardown does not close the window, so the second one is ended here, while the
    // controller and the shell are still alive.
    controller->cheatsheetWindow->windowWillClose();
}

} // namespace
} // namespace tavlo
