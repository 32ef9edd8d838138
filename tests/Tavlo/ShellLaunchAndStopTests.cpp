// The shell over the services the composition root builds on a real library in a temporary
// folder, with fake desktop adapters, a main executor run by hand and virtual time: the stop
// sequence and its three-second limit, the backup schedule, and a library that is no database.
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Text/FileURL.h"
#include "SystemFakes/FakeSystemAdapters.h"
#include "Tavlo/CompositionRoot.h"
#include "Tavlo/ShellController.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/BackupSchedule.h"
#include "TavloAppCore/EphemeralKeyStore.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloCapture/ContentHashing.h"
#include "TavloDomain/ContentClassifying.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloSettings/Preferences.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// The scripted privacy controls, except that erasing the unprotected history takes ten seconds.
class SlowErasingPrivacy final : public PrivacyControlling {
public:
    explicit SlowErasingPrivacy(ContinuousClock& clock) : clock_(clock) { }

    Task<CaptureDecision> decide(std::optional<AppIdentity> source, Timestamp at) override { return fake.decide(source, at); }
    bool wouldCapture(const CreditedSource& source) const override { return fake.wouldCapture(source); }
    Task<void> start() override { return fake.start(); }
    Task<void> stop() override { return fake.stop(); }
    Task<CaptureState> checkTimedPause() override { return fake.checkTimedPause(); }
    AsyncStream<CaptureState> stateChanges() override { return fake.stateChanges(); }
    Task<void> reloadProfiles() override { return fake.reloadProfiles(); }
    Task<void> pause(std::optional<Duration> duration) override { return fake.pause(duration); }
    Task<void> pauseUntilAppQuits(AppIdentity app) override { return fake.pauseUntilAppQuits(std::move(app)); }
    Task<void> resume() override { return fake.resume(); }
    Task<void> setIncognito(bool on) override { return fake.setIncognito(on); }
    Task<void> setSkipsNextCopy(bool skips) override { return fake.setSkipsNextCopy(skips); }
    Task<bool> skipsNextCopy() override { return fake.skipsNextCopy(); }
    Task<std::int64_t> forget(Duration window) override { return fake.forget(window); }
    Task<std::int64_t> wipeAll() override { return fake.wipeAll(); }
    Task<std::int64_t> eraseUnprotected() override { return slowly(&clock_); }
    Task<void> runRetention() override { return fake.runRetention(); }

    testing::FakePrivacyController fake;

private:
    static Task<std::int64_t> slowly(ContinuousClock* clock)
    {
        const bool slept = co_await clock->sleep(Duration::seconds(10));
        (void)slept;
        co_return 0;
    }

    ContinuousClock& clock_;
};

// The library's own maintenance, counting the backups that have handed back. A backup's file lands
// on the library's thread a moment before its task ends on the main executor, and the shell's next
// check is an hour after that end: virtual time moved on meanwhile would leave the check waiting.
class BackupCountingMaintenance final : public StoreMaintenance {
public:
    explicit BackupCountingMaintenance(std::shared_ptr<StoreMaintenance> library) : library_(std::move(library)) { }

    Task<void> backup(std::filesystem::path destination) override { return counted(library_, std::move(destination), &finished); }
    Task<std::vector<ClipID>> expire(Timestamp now, RetentionPolicy policy) override { return library_->expire(now, policy); }
    Task<std::int64_t> collectGarbage() override { return library_->collectGarbage(); }
    Task<void> vacuum(std::int64_t pages) override { return library_->vacuum(pages); }
    Task<bool> checkIntegrity() override { return library_->checkIntegrity(); }
    Task<StoreStatistics> statistics() override { return library_->statistics(); }
    Task<std::set<std::string>> thumbnailKeysInUse() override { return library_->thumbnailKeysInUse(); }
    Task<std::int64_t> countExpirable(Timestamp now, RetentionPolicy policy) override { return library_->countExpirable(now, policy); }
    Task<std::int64_t> countErasable(Timestamp since) override { return library_->countErasable(since); }

    // Read and written on the main executor's thread only.
    std::size_t finished = 0;

private:
    static Task<void> counted(std::shared_ptr<StoreMaintenance> library, std::filesystem::path destination, std::size_t* finished)
    {
        co_await library->backup(std::move(destination));
        ++*finished;
    }

    std::shared_ptr<StoreMaintenance> library_;
};

class ShellLaunchAndStopTest : public ::testing::Test {
protected:
    static constexpr Timestamp startTime = Timestamp(1'700'000'000'000);

    ~ShellLaunchAndStopTest() override
    {
        shell.reset();
        // Whatever still sleeps (the slow erase, the model's loops) wakes, finds its owner gone
        // and ends; work still on the library's threads hands back and lets the services go.
        advance(Duration::minutes(1), Duration::seconds(1));
        EXPECT_TRUE(runUntil([&] { return library.expired(); }));
    }

    CompositionRoot::Place place() { return {main, main, clock, nullptr}; }

    AppEnvironment assemble()
    {
        return CompositionRoot::assemble(paths, adapters, preferences, std::make_shared<EphemeralKeyStore>(), time, nullptr, place());
    }

    // The shell as its launch leaves it: the environment, the model and the run marker.
    void build(std::shared_ptr<PrivacyControlling> privacy = nullptr)
    {
        AppEnvironment environment = assemble();
        library = environment.clips;
        if (privacy) {
            environment.privacy = std::move(privacy);
            // The thumbnail purge an erase schedules then settles at once instead of on the
            // library's threads after the model stopped.
            environment.maintenance = std::make_shared<testing::FakeStoreMaintenance>();
            environment.thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
        }
        shell->environment = environment;
        std::shared_ptr<AppModel> model;
        spawnDetached(
            main,
            keep(&model,
                 AppModel::make(environment, preferences, adapters, AppModel::LiveOptions{}, AppModel::Runtime{main, clock, main})));
        ASSERT_TRUE(runUntil([&] { return model != nullptr; }));
        shell->app = model;
        shell->sentinel.emplace(LaunchSentinel::inDirectory(paths.applicationSupport));
        shell->sentinel->begin();
    }

    static Task<void> keep(std::shared_ptr<AppModel>* model, Task<std::shared_ptr<AppModel>> making)
    {
        *model = co_await std::move(making);
    }

    static Task<void> finish(bool* done, Task<void> task)
    {
        co_await std::move(task);
        *done = true;
    }

    // Runs the main executor while work on the library's threads hands its continuations back.
    bool runUntil(const std::function<bool()>& condition) { return testing::runUntil(main, condition, std::chrono::seconds(60)); }

    // Moves virtual and wall time on together in steps, letting what wakes finish each step.
    void advance(Duration span, Duration step)
    {
        for (Duration moved = Duration::zero(); moved < span; moved += step) {
            time->advance(step);
            clock.advance(step, main);
            runUntil([&] { return main.runUntilIdle() == 0; });
        }
    }

    // Lets the shutdown run, moving virtual time on by its polling period while it waits.
    void stopWithin(const bool& done, Duration limit)
    {
        runUntil([&] { return main.runUntilIdle() == 0; });
        const Duration started = clock.now();
        while (!done && clock.now() - started < limit)
            advance(ShellController::shutdownPoll, ShellController::shutdownPoll);
    }

    std::size_t backupCount() { return BackupSchedule::standard(paths.backups).backups().size(); }

    bool logged(const std::string& message)
    {
        const auto messages = log.messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    testing::CapturedLog log;
    testing::TemporaryDirectory folder;
    TavloPaths paths{folder / "Support", folder / "Caches", folder / "Temporary", {folder / "Run", folder / "Run"}};
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<testing::ManualTimeSource> time = std::make_shared<testing::ManualTimeSource>(startTime);
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    SystemAdapters adapters = testing::fakeSystemAdapters();
    std::weak_ptr<ClipStore> library;
    std::shared_ptr<ShellController> shell =
        std::make_shared<ShellController>(ShellLaunchOptions{}, ShellController::Runtime{main, clock, main});
};

TEST_F(ShellLaunchAndStopTest, TheStopErasesBeforeCaptureStopsMarksTheRunCleanAndLogsIt)
{
    auto privacy = std::make_shared<testing::FakePrivacyController>();
    build(privacy);
    preferences->clearHistoryOnQuit.set(true);
    ASSERT_TRUE(fs::exists(paths.applicationSupport / ".running"));

    bool done = false;
    spawnDetached(main, finish(&done, shell->shutdown()));
    // The stop's own work is on the library's threads, in real time: virtual time moves on only
    // once it is over, or a loaded machine would run out the three seconds in a few steps.
    ASSERT_TRUE(runUntil([&] { return shell->didStop; }));
    stopWithin(done, Duration::seconds(5));
    ASSERT_TRUE(done);

    const auto calls = privacy->calls();
    const auto erase = std::find(calls.begin(), calls.end(), "eraseUnprotected");
    const auto stop = std::find(calls.begin(), calls.end(), "stop");
    ASSERT_NE(erase, calls.end());
    ASSERT_NE(stop, calls.end());
    EXPECT_LT(erase, stop) << "the unprotected history goes before capture stops";
    EXPECT_TRUE(shell->didStop);
    EXPECT_FALSE(fs::exists(paths.applicationSupport / ".running"));
    EXPECT_TRUE(logged("Tavlo quit cleanly"));
    EXPECT_FALSE(logged("Shutdown did not finish within 3 s; quitting anyway"));
}

TEST_F(ShellLaunchAndStopTest, AStopLongerThanThreeSecondsIsLeftAndTheRunStaysUnclean)
{
    auto privacy = std::make_shared<SlowErasingPrivacy>(clock);
    build(privacy);
    preferences->clearHistoryOnQuit.set(true);

    bool done = false;
    spawnDetached(main, finish(&done, shell->shutdown()));
    const Duration started = clock.now();
    stopWithin(done, Duration::seconds(5));

    ASSERT_TRUE(done);
    EXPECT_GE(clock.now() - started, Duration::seconds(3));
    EXPECT_LT(clock.now() - started, Duration::milliseconds(3100));
    EXPECT_FALSE(shell->didStop);
    EXPECT_TRUE(logged("Shutdown did not finish within 3 s; quitting anyway"));
    EXPECT_TRUE(fs::exists(paths.applicationSupport / ".running"));
    EXPECT_FALSE(logged("Tavlo quit cleanly"));
}

TEST_F(ShellLaunchAndStopTest, BackupsComeFiveMinutesAfterLaunchThenOnlyWhenADayOld)
{
    build();
    const auto maintenance = std::make_shared<BackupCountingMaintenance>(shell->environment->maintenance);
    shell->environment->maintenance = maintenance;
    shell->startBackupTask();

    advance(Duration::seconds(299), Duration::seconds(1));
    EXPECT_EQ(backupCount(), 0u);
    advance(Duration::seconds(1), Duration::seconds(1));
    ASSERT_TRUE(runUntil([&] { return maintenance->finished == 1; }));
    EXPECT_EQ(backupCount(), 1u);

    advance(Duration::hours(22), Duration::seconds(60));
    EXPECT_EQ(backupCount(), 1u) << "hourly checks write nothing while the newest backup is younger than a day";
    // The check after the newest backup turned a day old writes the next one.
    advance(Duration::hours(3), Duration::seconds(60));
    ASSERT_TRUE(runUntil([&] { return maintenance->finished == 2; }));
    EXPECT_EQ(backupCount(), 2u);

    preferences->automaticBackups.set(false);
    advance(Duration::hours(25), Duration::seconds(60));
    EXPECT_EQ(backupCount(), 2u) << "automatic backups are off";
}

TEST_F(ShellLaunchAndStopTest, ALibraryThatIsNoDatabaseFailsTheAssemblyAndIsLeftAsItWas)
{
    {
        std::ofstream(paths.database) << "not a database";
    }
    EXPECT_ANY_THROW(assemble());
    std::ifstream kept(paths.database);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a database");
}

// Classifies a copy of the hex text "#ff8800".
Task<void> classifyHexInto(std::shared_ptr<ContentClassifying> classifier, std::optional<ContentKind>* kind)
{
    const std::string text = "#ff8800";
    PasteboardSnapshot snapshot;
    snapshot.changeCount = 1;
    snapshot.items.emplace_back().representations.push_back(
        PasteboardRepresentation{"public.utf8-plain-text", std::vector<std::uint8_t>(text.begin(), text.end())});
    const Classification classification =
        co_await classifier->classify(std::make_shared<const PasteboardSnapshot>(std::move(snapshot)), text, std::nullopt);
    *kind = classification.kind;
}

Task<void> makeModelNaming(std::optional<std::string>* failure, AppEnvironment environment, std::shared_ptr<Preferences> preferences,
                           SystemAdapters adapters, AppModel::Runtime runtime)
{
    try {
        const auto model =
            co_await AppModel::make(std::move(environment), std::move(preferences), std::move(adapters), AppModel::LiveOptions{}, runtime);
        *failure = "built";
    } catch (const MissingLink& missing) {
        *failure = missing.what();
    }
}

// A service left out of the composition root's environment stops building the model with its name,
// whichever feature needs it: the launch reads, the panel or the paste queue.
TEST_F(ShellLaunchAndStopTest, BuildingTheModelWithoutARequiredServiceFailsNamingIt)
{
    const std::vector<std::pair<std::string, std::function<void(AppEnvironment&)>>> cases{
        {"organization", [](AppEnvironment& environment) { environment.organization = nullptr; }},
        {"paste", [](AppEnvironment& environment) { environment.paste = nullptr; }},
        {"interceptor", [](AppEnvironment& environment) { environment.interceptor = nullptr; }},
    };
    for (const auto& [link, drop] : cases) {
        SCOPED_TRACE(link);
        AppEnvironment environment = assemble();
        drop(environment);
        std::optional<std::string> failure;
        spawnDetached(main, makeModelNaming(&failure, std::move(environment), preferences, adapters, AppModel::Runtime{main, clock, main}));
        ASSERT_TRUE(runUntil([&] { return failure.has_value(); }));
        EXPECT_NE(failure->find("\"" + link + "\""), std::string::npos) << *failure;
    }
}

// Clips the panel makes itself (merges, splits) are classified with the detection settings of the
// moment, hashed as capture hashes, and PDFs are counted by the media helper, stored or in a file.
TEST_F(ShellLaunchAndStopTest, TheEnvironmentClassifiesMadeClipsWithTheSettingsOfTheMoment)
{
    const AppEnvironment environment = assemble();
    ASSERT_TRUE(environment.makeClassifier && environment.contentHash && environment.pdfPageCount);

    for (const bool asColor : {true, false}) {
        SCOPED_TRACE(asColor);
        preferences->hexValuesAsColors.set(asColor);
        std::optional<ContentKind> kind;
        spawnDetached(main, classifyHexInto(environment.makeClassifier(), &kind));
        ASSERT_TRUE(runUntil([&] { return kind.has_value(); }));
        EXPECT_EQ(*kind == ContentKind::color, asColor);
    }

    const PasteboardSnapshot copy{1, {PasteboardItemSnapshot{{PasteboardRepresentation{"public.utf8-plain-text", {'a'}}}}}, {}};
    EXPECT_EQ(environment.contentHash(copy), ContentHashing::contentHash(copy));
    const std::string page = "%PDF-1.4\n1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj\n"
                             "2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>> endobj\n"
                             "3 0 obj <</Type /Page /Parent 2 0 R /MediaBox [0 0 50 50]>> endobj\n"
                             "trailer <</Root 1 0 R>>\n%%EOF\n";
    const testing::TemporaryDirectory folder;
    std::ofstream(folder / "one page.pdf") << page;
    EXPECT_EQ(syncWait(environment.pdfPageCount(std::vector<std::uint8_t>(page.begin(), page.end()))), 1);
    EXPECT_EQ(syncWait(environment.pdfPageCount(FileURL::fromPath(folder / "one page.pdf", false))), 1);
    EXPECT_EQ(syncWait(environment.pdfPageCount(std::vector<std::uint8_t>{'n', 'o', 't'})), std::nullopt);
    EXPECT_EQ(syncWait(environment.pdfPageCount(FileURL::fromPath(folder / "missing.pdf", false))), std::nullopt);
    EXPECT_EQ(syncWait(environment.pdfPageCount(*URL::parse("https://example.com/one%20page.pdf"))), std::nullopt);
}

} // namespace
} // namespace tavlo
