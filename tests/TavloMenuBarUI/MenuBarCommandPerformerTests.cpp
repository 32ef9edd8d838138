// The effects of the tray menu's commands on the models and the shell.
#include "DomainFakes/SampleSummaries.h"
#include "MenuBarTesting.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloMenuBarUI/MenuBarCommandPerformer.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Plain = MenuBarCommand::Plain;

class MenuBarCommandPerformerTest : public testing::MenuBarTest {
protected:
    // The time is captured by value, so a performer stays at the moment it was built with; another
    // time needs another performer. The zone matters only where a calendar day is worked out.
    std::unique_ptr<MenuBarCommandPerformer> performer(std::shared_ptr<AppModel> model, double now = 0, const char* zone = "Europe/Berlin")
    {
        return std::make_unique<MenuBarCommandPerformer>(
            std::move(model), router, MenuBarStrings{Locale("en_US"), {}}, Calendar(zone, "en_US"), [now] { return now; }, main);
    }
};

TEST_F(MenuBarCommandPerformerTest, RoutedCommandsReachTheShellWhileItLives)
{
    const std::shared_ptr<AppModel> model = preview();
    const auto perform = performer(model);
    // The command carries the board's ID, while the shell is given a number: the board with UUID
    // number 4 is expected as pinboard:3.
    const PinboardID board(testing::numberedUUID(4));
    // The main loop is not run in between, so routed commands must reach the shell within perform
    // and in the order given. Repairing permissions and finishing the setup both lead to
    // onboarding, hence the two equal entries below.
    for (const MenuBarCommand& command : std::vector<MenuBarCommand>{
             MenuBarCommand::OpenPinboard{board}, Plain::openPinned, Plain::openSnippets, Plain::openPanel, Plain::repairPermissions,
             Plain::finishSetup, Plain::openLedger, Plain::openSettings, Plain::restart, Plain::quit})
        perform->perform(command);
    EXPECT_EQ(router->calls,
              (std::vector<std::string>{"openPanel:pinboard:3", "openPanel:menuBar:1", "openPanel:menuBar:2", "openPanel:menuBar:none",
                                        "openOnboarding", "openOnboarding", "openPrivacyLedger", "openSettings", "relaunch", "quit"}));
    // The recorded calls have to be checked before this, as the pointer to them is empty
    // afterwards.
    router.reset();
    perform->perform(Plain::quit); // the shell is gone: nothing happens
}

TEST_F(MenuBarCommandPerformerTest, ModelCommandsChangeTheModels)
{
    const std::shared_ptr<AppModel> model = preview();
    const auto perform = performer(model);

    std::vector<std::string> order;
    // Records whether capture is still paused when the callback runs. It must come before the
    // state changes, and within perform itself: the order is checked before the main loop runs
    // again.
    perform->willResume = [&] { order.push_back(model->capture->isPaused() ? "willResume while paused" : "willResume"); };
    perform->perform(MenuBarCommand::Pause{std::nullopt});
    // Pausing is a task on the main loop, so it is still unfinished right after perform and the
    // state changes only once the loop has run.
    const TaskHandle& first = perform->lastTask();
    EXPECT_FALSE(first.isFinished());
    main.runUntilIdle();
    EXPECT_TRUE(model->capture->isPaused());
    perform->perform(Plain::resume);
    EXPECT_EQ(order, (std::vector<std::string>{"willResume while paused"}));
    main.runUntilIdle();
    EXPECT_FALSE(model->capture->isPaused());

    perform->perform(Plain::toggleIgnoreNextCopy);
    main.runUntilIdle();
    EXPECT_TRUE(model->capture->isIgnoringNextCopy.get());

    const AppIdentity app{"org.example.Vault", "Vault"};
    perform->perform(MenuBarCommand::ExcludeApp{app});
    main.runUntilIdle();
    EXPECT_TRUE(model->profiles->profile(app.bundleID).captureExcluded);

    // Queue commands change the model at once, so no run of the main loop is needed here, unlike
    // for capture and profiles above. Clearing also ends collecting.
    perform->perform(Plain::queueStartCollecting);
    EXPECT_TRUE(model->queue->state.get().isCollecting);
    perform->perform(MenuBarCommand::QueueSetOrder{QueueOrder::lifo});
    EXPECT_EQ(model->queue->state.get().order, QueueOrder::lifo);
    perform->perform(Plain::queueClear);
    EXPECT_FALSE(model->queue->state.get().isCollecting);
}

TEST_F(MenuBarCommandPerformerTest, PauseUntilTomorrowEndsAtTheNextMidnightByTheCalendar)
{
    // 2024-03-10 in Berlin (UTC+1): 23:59:59.9996 local is 22:59:59.9996 UTC.
    const double lateMarch10 = 1'710'111'599.9996;
    // Exactly at midnight the answer is the whole day ahead and not zero, so a pause chosen at
    // that instant does not end at once.
    const double midnightMarch10 = 1'710'025'200.0;
    // 2024-03-31 is 23 hours long in Berlin; 2024-10-27 is 25 hours.
    const double midnightMarch31 = 1'711'839'600.0;
    const double midnightOctober27 = 1'729'980'000.0;
    // Adding a fixed 24 hours would be wrong by an hour on the days the clocks change: 23 hours
    // are 82,800,000 ms and 25 hours are 90,000,000 ms. In the first row only 0.4 ms of the day
    // are left, which is 0 whole milliseconds.
    struct Row {
        double now;
        std::int64_t milliseconds;
    };
    for (const Row row :
         {Row{lateMarch10, 0}, Row{midnightMarch10, 86'400'000}, Row{midnightMarch31, 82'800'000}, Row{midnightOctober27, 90'000'000}}) {
        SCOPED_TRACE(row.now);
        EXPECT_EQ(performer(preview(), row.now)->pauseUntilTomorrowDuration().wholeMilliseconds(), row.milliseconds);
    }
}

} // namespace
} // namespace tavlo
