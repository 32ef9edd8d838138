/*
 * Drives a CaptureStatusModel against fakes of the engine, privacy controller, store maintenance
 * and ledger. States go in through applyEngineState and applyPolicyState, the model merges them
 * with the user's own pause, and the result is read from state. Pausing, starting and erasing go
 * the other way, as calls the fakes record, so tests check both the observable values and the
 * exact call lists. Time moves only when a test advances it, which lets timers and repeated checks
 * be tested to the second. Tests that need a clean start or other services build a model of their
 * own.
 */
#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/BackupSchedule.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/HourlyDiskCheck.h"
#include "TavloDomain/StorageError.h"
#include "TavloSettings/Preferences.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace tavlo {
namespace {

using PauseReason = CaptureState::PauseReason;

const CaptureState running{CaptureState::Running{}};
// Without until the pause is open and has no end; with it, the pause ends at that moment. Both
// parts count when states are compared.
CaptureState paused(PauseReason reason, std::optional<Timestamp> until = std::nullopt)
{
    return CaptureState{CaptureState::Paused{until, reason}};
}
const CaptureState blocked{CaptureState::Blocked{PasteboardAccessState::denied}};

// A free coroutine copies its parameters into its own frame. The body of a coroutine lambda would
// reach its captures through the closure object, which may be gone by the time the body runs. The
// vector must outlive the task.
Task<void> note(std::vector<bool>* switches, bool on)
{
    switches->push_back(on);
    co_return;
}

// Free space as the test sets it.
class FixedStorageSpace final : public StorageSpaceMonitoring {
public:
    // No value means that the free space could not be determined, which is different from 0 bytes.
    std::optional<std::int64_t> bytes;
    Task<std::optional<std::int64_t>> availableBytes() override { co_return bytes; }
};

class CaptureStatusModelTest : public testing::AppCoreTest {
protected:
    // Lets go of the model first and then runs what it left queued, while the fakes, clock and
    // executor those tasks may use still exist.
    ~CaptureStatusModelTest() override
    {
        model.reset();
        main.runUntilIdle();
    }

    // The test shares the fakes with the model, so it can set their answers and read their calls.
    std::shared_ptr<testing::FakeCaptureEngine> engine = std::make_shared<testing::FakeCaptureEngine>();
    std::shared_ptr<testing::FakePrivacyController> privacy = std::make_shared<testing::FakePrivacyController>();
    std::shared_ptr<testing::FakeStoreMaintenance> maintenance = std::make_shared<testing::FakeStoreMaintenance>();
    std::shared_ptr<testing::FakeLedgerStore> ledger = std::make_shared<testing::FakeLedgerStore>();
    // Declared last because its initializer uses the four fakes above. The null service is the
    // pasteboard: this model has no clipboard to clear.
    std::shared_ptr<CaptureStatusModel> model =
        CaptureStatusModel::make(CaptureStatusModel::Services{engine, privacy, maintenance, ledger, time, nullptr}, running, main, clock);
};

TEST_F(CaptureStatusModelTest, TheShownStateMergesEngineControllerAndTheUsersPause)
{
    // The rows fix an order of precedence: a blocked engine first, then the controller's pause,
    // then the user's, then running. With the engine running, the controller in incognito and a
    // user's pause set, incognito is shown. A pause that only the engine reports is not shown: the
    // last row gives running.
    struct Case {
        const char* name;
        CaptureState engine;
        CaptureState controller;
        bool userPaused;
        CaptureState shown;
    };
    const std::vector<Case> cases{
        // The engine never reports a pause itself: its running does not hide one.
        {"controller's incognito while the engine runs", running, paused(PauseReason::incognito), true, paused(PauseReason::incognito)},
        {"user's pause while the engine runs", running, running, true, paused(PauseReason::user)},
        {"engine running", running, running, false, running},
        {"engine blocked wins", blocked, paused(PauseReason::user), true, blocked},
        {"controller's incognito", paused(PauseReason::user), paused(PauseReason::incognito), true, paused(PauseReason::incognito)},
        {"user's open pause", paused(PauseReason::user), running, true, paused(PauseReason::user)},
        {"nobody paused", paused(PauseReason::user), running, false, running},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new model for each row, as a user's pause from one row would otherwise carry over into
        // the next.
        auto fresh =
            CaptureStatusModel::make(CaptureStatusModel::Services{engine, privacy, maintenance, ledger, time}, running, main, clock);
        if (row.userPaused)
            run(fresh->pause(std::nullopt));
        // Applying running does not lift the user's pause here, since this model has not seen the
        // controller paused before. Only the change from paused to running does that, as
        // TheControllerRunningAgainDropsTheUsersPauseAndItsTimer shows.
        fresh->applyPolicyState(row.controller);
        fresh->applyEngineState(row.engine);
        EXPECT_EQ(fresh->state.get(), row.shown);
    }
}

TEST_F(CaptureStatusModelTest, ATimedPauseEndsOnItsTimerUnlessAnotherPauseReplacedIt)
{
    model->applyEngineState(paused(PauseReason::user));
    run(model->pause(Duration::minutes(15)));
    const Timestamp end = startTime.advanced(Duration::minutes(15));
    EXPECT_EQ(model->state.get(), paused(PauseReason::user, end));
    // The remaining time is measured from the moment passed in: ten minutes into a pause of
    // fifteen leaves five.
    EXPECT_EQ(model->pauseRemaining(startTime.advanced(Duration::minutes(10))), Duration::minutes(5));
    advance(Duration::minutes(15), Duration::minutes(5));
    // When the timer ends, the model has the controller check the timed pause, once, and shows
    // running again.
    EXPECT_EQ(privacy->callCount("checkTimedPause"), 1u);
    EXPECT_EQ(model->state.get(), running);

    // A pause for a quarter of an hour, replaced by an open one after five minutes: the old timer,
    // woken before the replacement ran, does nothing.
    run(model->pause(Duration::minutes(15)));
    advance(Duration::minutes(5), Duration::minutes(5));
    // Pending leaves the task waiting where run would finish it. The clock then moves by ten
    // minutes, which with the five before reaches the old timer's end, so that both are ready when
    // the executor runs.
    testing::Pending<void> replacement(main, model->pause(std::nullopt));
    clock.advance(Duration::minutes(10));
    main.runUntilIdle();
    ASSERT_TRUE(replacement.hasEnded());
    // Still the one call from the first half of the test.
    EXPECT_EQ(privacy->callCount("checkTimedPause"), 1u);
    EXPECT_EQ(model->state.get(), paused(PauseReason::user));
    // An open pause has no end to count down to.
    EXPECT_EQ(model->pauseRemaining(time->now()), std::nullopt);
}

TEST_F(CaptureStatusModelTest, TheControllerRunningAgainDropsTheUsersPauseAndItsTimer)
{
    model->applyEngineState(paused(PauseReason::user));
    run(model->pause(Duration::minutes(15)));
    // The controller has to be seen paused first, so that the running after it is a change.
    model->applyPolicyState(paused(PauseReason::user, startTime.advanced(Duration::minutes(15))));
    model->applyPolicyState(running);
    EXPECT_EQ(model->state.get(), running);
    // Goes to the original end of the pause: a timer still armed would show up as a
    // checkTimedPause call.
    advance(Duration::minutes(15), Duration::minutes(5));
    EXPECT_EQ(privacy->callCount("checkTimedPause"), 0u);
}

TEST_F(CaptureStatusModelTest, TogglingWhilePausedByIncognitoResumesAndPolls)
{
    model->applyEngineState(paused(PauseReason::incognito));
    model->applyPolicyState(paused(PauseReason::incognito));
    // Toggling goes by the shown state, whoever caused it: a pause by incognito is resumed, not
    // overlaid with one of the user's. The exact call lists also show that no pause was sent.
    run(model->togglePause());
    EXPECT_EQ(privacy->calls(), std::vector<std::string>{"resume"});
    EXPECT_EQ(engine->calls(), std::vector<std::string>{"pollNow"});
}

TEST_F(CaptureStatusModelTest, StartingTwiceStartsTheServicesAndRecordsTheStartOnce)
{
    model->activityLedger = ActivityLedger(ledger, std::make_shared<testing::FakePermissionChecker>(), time);
    // Set on the fakes and not applied to the model, so start itself has to fetch both states. The
    // controller's reason is the one shown in the end.
    engine->setState(paused(PauseReason::user));
    privacy->setState(paused(PauseReason::excludedAppFrontmost));
    EXPECT_FALSE(model->isStarted.get()) << "nothing is captured before the start";
    run(model->start());
    run(model->start());
    EXPECT_TRUE(model->isStarted.get());

    EXPECT_EQ(engine->calls(), std::vector<std::string>{"start"});
    // A timed pause may have run out before the start, so the controller checks for it right after
    // starting.
    EXPECT_EQ(privacy->calls(), (std::vector<std::string>{"start", "checkTimedPause"}));
    ASSERT_EQ(ledger->appended().size(), 1u);
    EXPECT_EQ(ledger->appended()[0].kind, LedgerEntry::Kind::started);
    EXPECT_EQ(model->state.get(), paused(PauseReason::excludedAppFrontmost));
}

TEST_F(CaptureStatusModelTest, SkippingTheNextCopyStaysOnUntilTheControllerUsedItUp)
{
    run(model->ignoreNextCopy(true));
    EXPECT_TRUE(model->isIgnoringNextCopy.get());
    // Time alone does not end the skip; the controller has not used it yet.
    advance(Duration::seconds(3));
    EXPECT_TRUE(model->isIgnoringNextCopy.get());
    // Changes only the fake. The model finds out by itself within the next second.
    privacy->consumeSkip();
    advance(Duration::seconds(1));
    EXPECT_FALSE(model->isIgnoringNextCopy.get());

    run(model->ignoreNextCopy(true));
    // Switching it off takes effect at once, without waiting for the controller.
    run(model->ignoreNextCopy(false));
    EXPECT_FALSE(model->isIgnoringNextCopy.get());
}

TEST_F(CaptureStatusModelTest, ErasingReportsAFailureAsAnIssueAndASuccessToTheDeletionHook)
{
    int deletions = 0;
    model->onClipsDeleted = [&deletions] { ++deletions; };
    model->preferences = Preferences::inMemory();
    model->preferences->clearClipboardOnErase.set(true); // without a pasteboard it is left alone

    // A corrupt record reaches the user as a damaged database, both in the returned result and in
    // the model's issue.
    privacy->setDeletionFailure(std::make_exception_ptr(StorageError::corruptRecord("clip.kind")));
    const UserFacingIssue damaged{UserFacingIssue::Code::databaseDamaged, std::nullopt};
    EXPECT_EQ(run(model->eraseHistory(true)), ActionResult::failed(damaged));
    EXPECT_EQ(model->issue.get(), damaged);
    EXPECT_EQ(deletions, 0);

    privacy->setDeletionFailure(nullptr);
    EXPECT_EQ(run(model->eraseUnprotectedHistory()), ActionResult::done());
    EXPECT_EQ(deletions, 1);
    // The failed wipe is in the list too: the call was made, only its outcome differed.
    EXPECT_EQ(privacy->calls(), (std::vector<std::string>{"wipeAll", "eraseUnprotected"}));
}

// A restore of a backup taken before the erase would bring the erased clips back: the dated
// backups go with the history, and only after the erase succeeded. Files of other names (a
// damaged library set aside, the copy a restore replaced) are the user's to remove.
TEST_F(CaptureStatusModelTest, ErasingTheHistoryDeletesTheDatedBackupsOnceItSucceeded)
{
    const testing::TemporaryDirectory folder;
    // The stamps are 86,400,000 ms apart, exactly one day, so they give two different names.
    const std::vector<std::string> dated{BackupSchedule::fileName(Timestamp(1'700'000'000'000)),
                                         BackupSchedule::fileName(Timestamp(1'700'086'400'000))};
    const std::vector<std::string> others{"Tavlo-damaged-2026-01-02-030405.sqlite", "Tavlo-before-restore-2026-01-02-030405.sqlite"};
    for (const auto& names : {dated, others})
        for (const std::string& name : names)
            std::ofstream(folder / name) << "library";
    // Reads the folder anew on each call, so the same check serves before and after the erase.
    const auto remaining = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> everything{dated[0], dated[1], others[0], others[1]};
    // The last service is the backups folder. The fixture's model is built without one, hence a
    // separate model.
    auto erasing = CaptureStatusModel::make(
        CaptureStatusModel::Services{engine, privacy, maintenance, ledger, time, nullptr, folder.path()}, running, main, clock);

    privacy->setDeletionFailure(std::make_exception_ptr(StorageError::corruptRecord("clip.kind")));
    EXPECT_NE(run(erasing->eraseHistory(true)), ActionResult::done());
    EXPECT_EQ(remaining(), everything) << "a failed erase keeps the backups";

    privacy->setDeletionFailure(nullptr);
    // The dated backups go with either argument; what decides is whether the erase succeeded.
    EXPECT_EQ(run(erasing->eraseHistory(false)), ActionResult::done());
    EXPECT_EQ(remaining(), (std::set<std::string>{others.begin(), others.end()}));
}

TEST_F(CaptureStatusModelTest, TheDiskStateGoesToTheEngineOnTheFirstCheckAndWhenItFlips)
{
    auto space = std::make_shared<FixedStorageSpace>();
    std::vector<bool> textOnly;
    model->storageSpace = space;
    model->setTextOnly = [&textOnly](bool on) { return note(&textOnly, on); };
    constexpr std::int64_t gibibyte = 1'073'741'824;

    space->bytes = 5 * gibibyte;
    run(model->refreshDiskSpace());
    // The first check reports even an unremarkable state, because the engine has not been told
    // anything yet; after that only a change is passed on.
    EXPECT_EQ(textOnly, std::vector<bool>{false});
    run(model->refreshDiskSpace());
    EXPECT_EQ(textOnly, std::vector<bool>{false});
    // Multiplied before dividing, since 9 / 10 alone is 0 in integers. The result, 966,367,641
    // bytes, is below one gibibyte and so counts as low.
    space->bytes = gibibyte * 9 / 10;
    run(model->refreshDiskSpace());
    EXPECT_EQ(textOnly, (std::vector<bool>{false, true}));
    EXPECT_TRUE(model->isLowOnDisk.get());
    // An unknown amount keeps the last known state, so one failed reading does not switch
    // text-only capture off.
    space->bytes = std::nullopt;
    run(model->refreshDiskSpace());
    EXPECT_TRUE(model->isLowOnDisk.get());
}

TEST_F(CaptureStatusModelTest, TheHourlyDiskCheckLooksEveryHourWhileTheModelLives)
{
    auto space = std::make_shared<FixedStorageSpace>();
    model->storageSpace = space;
    // One byte less than a gibibyte is low; the exact gibibyte set further down is not.
    space->bytes = 1'073'741'823;
    TaskHandle loop = spawn(main, HourlyDiskCheck::run(model, &clock));

    // The loop waits a full interval before its first look, so one second short of it nothing has
    // changed.
    advance(HourlyDiskCheck::interval - Duration::seconds(1));
    EXPECT_FALSE(model->isLowOnDisk.get());
    advance(Duration::seconds(1));
    EXPECT_TRUE(model->isLowOnDisk.get());

    space->bytes = 1'073'741'824;
    advance(HourlyDiskCheck::interval);
    EXPECT_FALSE(model->isLowOnDisk.get());

    // The loop must not keep the model alive. Once the test drops it, the loop ends by the next
    // interval instead of running forever.
    model.reset();
    advance(HourlyDiskCheck::interval);
    EXPECT_TRUE(loop.isFinished());
}

} // namespace
} // namespace tavlo
