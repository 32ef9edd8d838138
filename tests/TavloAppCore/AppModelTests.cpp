// The root model built over a real library for the stores the panel reads at launch and fakes for
// the system side.
#include "AppCoreTesting.h"
#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/FakePasteKeyInterceptor.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeSearchSession.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "DomainFakes/FakeTextRecognizer.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "DomainFakes/FakeTransforming.h"
#include "DomainFakes/SampleSummaries.h"
#include "FakeShell.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloAppCore/AppAutomationHost.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/PanelActions.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/PeekStrip.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/PayloadText.h"
#include "TavloAppCore/KnownApps.h"
#include "TavloAppCore/MaintenanceScheduler.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/PreferenceMapping.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/SubstringScanWindow.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloDetection/DetectionRules.h"
#include "TavloDomain/PastePreferences.h"
#include "DomainFakes/FakePagedSearch.h"
#include "TavloCapture/CaptureConfiguration.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TavloAppCore/AutomationFailure.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloDomain/StorageError.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/TemplateEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tavlo::testing {
namespace {

// Completes at its first resumption without waiting for anything, which lets an ordinary function
// return a finished task.
Task<void> finished()
{
    co_return;
}

// A configuration hook that keeps each configuration it is handed.
template <typename Configuration> std::function<Task<void>(Configuration)> keepingIn(std::vector<Configuration>& kept)
{
    // An ordinary lambda and not a coroutine: the configuration is stored at the moment of the
    // call, and no captured reference has to survive a suspension. `kept` is held by reference, so
    // the vector must outlive every copy of the hook, including the one inside the model.
    return [&kept](Configuration configuration) {
        kept.push_back(std::move(configuration));
        return finished();
    };
}

// Runs the whole model on `main`, which stands in for the thread pool too, so draining that
// executor normally settles everything a test set off. The profile and snippet stores come from a
// real library with reader threads of its own; the launch and the teardown therefore use runUntil,
// which can wait for work coming back from another thread. A test changes the fakes or the
// environment first and then calls make().
class AppModelTest : public AppCoreTest {
protected:
    // A read still on the library's reader threads hands its continuation back to `main`: the test
    // ends only once no task holds the library's stores any more.
    void TearDown() override
    {
        // A count of one means that the library is the sole holder left. A model still alive would
        // keep both counts above one, so it has to be gone before this runs: local models are, by
        // the end of the test body, and a fixture that stores one must reset it first.
        EXPECT_TRUE(runUntil([&] { return library.profiles.use_count() == 1 && library.snippets.use_count() == 1; }));
        main.runUntilIdle();
    }

    // Gives a fresh environment on every call. Fakes created inline here, such as capture, paste
    // and maintenance, are not fixture members; a test that needs one casts it back out of the
    // returned value before handing that over. Search, keyboard, service configurations and update
    // hooks stay unset, and the tests that need them fill them in.
    AppEnvironment environment()
    {
        AppEnvironment env{.paths = library.paths};
        env.clips = clips;
        env.organization = organization;
        env.snippetsStore = library.snippets;
        env.profiles = library.profiles;
        env.ledger = ledger;
        env.maintenance = std::make_shared<FakeStoreMaintenance>();
        env.capture = std::make_shared<FakeCaptureEngine>();
        env.privacy = privacy;
        env.paste = std::make_shared<FakePasteService>();
        env.queue = queueController;
        env.interceptor = std::make_shared<FakePasteKeyInterceptor>();
        env.transforms = std::make_shared<FakeTransforming>();
        env.templates = std::make_shared<TemplateEngine>("UTC");
        env.thumbnails = std::make_shared<FakeThumbnailProvider>();
        env.textRecognizer = std::make_shared<FakeTextRecognizer>();
        env.permissionsChecker = std::make_shared<FakePermissionChecker>();
        env.frontmost = std::make_shared<FakeFrontmostAppTracker>();
        env.time = time;
        return env;
    }

    // Returns the model, or null with the exception in `failure`. The launch runs detached while
    // this method pumps `main` until one of the two is set. `failure` must be null on entry: with
    // an old exception still in it the wait would end at once, before the new launch had settled.
    std::shared_ptr<AppModel> make(AppEnvironment env, AppModel::LiveOptions options = {},
                                   std::optional<SystemAdapters> adapters = std::nullopt)
    {
        // Replaces any session in the caller's options, so all models made here use the fixture's
        // fake.
        options.session = session;
        std::shared_ptr<AppModel> model;
        spawnDetached(
            main, store(&model, AppModel::make(std::move(env), preferences, std::move(adapters), std::move(options), {main, clock, main})));
        EXPECT_TRUE(runUntil([&] { return model != nullptr || failure != nullptr; }));
        if (model)
            model->setShell(shell);
        return model;
    }

    // The launch is detached and has no caller to throw to, so its exception is caught and kept
    // for the test. `model` points at a local of the caller, which therefore has to wait for the
    // outcome before it returns.
    Task<void> store(std::shared_ptr<AppModel>* model, Task<std::shared_ptr<AppModel>> making)
    {
        try {
            *model = co_await std::move(making);
        } catch (...) {
            failure = std::current_exception();
        }
    }

    // Puts a source application on a sample summary. The text is derived from the number, so
    // number 3 gives "clip 3".
    static ClipSummary fromApp(std::uint32_t number, std::string bundleID, std::string name)
    {
        ClipSummary clip = summary(number, "clip " + std::to_string(number));
        clip.sourceApp = AppIdentity{std::move(bundleID), std::move(name)};
        return clip;
    }

    ArchiveLibrary library;
    std::shared_ptr<FakeClipStore> clips = std::make_shared<FakeClipStore>();
    std::shared_ptr<FakeOrganizationStore> organization = std::make_shared<FakeOrganizationStore>();
    std::shared_ptr<FakeLedgerStore> ledger = std::make_shared<FakeLedgerStore>();
    std::shared_ptr<FakePrivacyController> privacy = std::make_shared<FakePrivacyController>();
    std::shared_ptr<FakeQueueController> queueController = std::make_shared<FakeQueueController>();
    std::shared_ptr<FakeSearchSession> session = std::make_shared<FakeSearchSession>();
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::exception_ptr failure;
};

TEST_F(AppModelTest, AnEmptyLibraryGivesAnEmptyButWiredModel)
{
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->panel->warm().empty());
    EXPECT_TRUE(model->scanWindow->entries().empty());
    EXPECT_TRUE(model->scanWindow->holdsAll());
    EXPECT_TRUE(model->knownApps->apps().empty());
    EXPECT_EQ(session->primeCount(), 1u) << "the given session is primed once and no other is built";
    // The back references are weak pointers, hence lock(). Comparing them with the model's own
    // parts proves that both ends were joined to the same objects and not to copies made during
    // the launch.
    EXPECT_EQ(model->panel->organizationModel.lock(), model->organization);
    EXPECT_EQ(model->panel->snippetsModel.lock(), model->snippets);
    EXPECT_EQ(model->panel->queueModel.lock(), model->queue);
    EXPECT_EQ(model->panel->appLock.lock(), model->appLock);
    EXPECT_EQ(model->panel->shell.lock(), shell);
    EXPECT_EQ(model->snippets->panel.lock(), model->panel);
    EXPECT_EQ(model->queue->coordinator.lock(), model->queueCoordinator);
    EXPECT_EQ(model->queueCoordinator->model.lock(), model->queue);
    EXPECT_EQ(model->hotkeys->shell.lock(), shell);
    EXPECT_NE(model->hotkeys->transforms, nullptr) << "runTransform shortcuts are checked against the catalogue";
    EXPECT_NE(model->automationServices, std::nullopt);
}

// Checks both sides of the limit. With 4,999 clips the window has room left, so it must hold them
// all. With 5,000 it is full and no longer claims completeness, although nothing is missing. With
// 5,001 it keeps 5,000.
TEST_F(AppModelTest, TheScanWindowHoldsTheWholeLibraryOnlyBelowItsLimit)
{
    struct Case {
        std::uint32_t clipCount;
        bool holdsAll;
    };
    for (const Case& c : {Case{4'999, true}, Case{5'000, false}, Case{5'001, false}}) {
        // A new store for each case, as the clips of the previous one would otherwise add to the
        // count.
        clips = std::make_shared<FakeClipStore>();
        for (std::uint32_t number = 1; number <= c.clipCount; ++number)
            clips->add(summary(number));
        auto model = make(environment());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->scanWindow->holdsAll(), c.holdsAll) << c.clipCount;
        EXPECT_EQ(model->scanWindow->entries().size(), std::min<std::size_t>(c.clipCount, 5'000)) << c.clipCount;
        // The warm list has a smaller limit of its own: 200 clips in all three cases, whatever the
        // scan window holds.
        EXPECT_EQ(model->panel->warm().size(), 200u);
    }
}

// Higher numbers are newer. The editor appears at clips 1 and 4, so it takes its place and its
// name from clip 4 and comes before Mail at clip 3. Clip 2 names no application and adds nothing.
TEST_F(AppModelTest, KnownAppsCountEachBundleOnceAtItsNewestClip)
{
    clips->add(fromApp(1, "org.example.editor", "Editor"));
    clips->add(summary(2));
    clips->add(fromApp(3, "org.example.mail", "Mail"));
    clips->add(fromApp(4, "org.example.editor", "Editor Beta"));
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->knownApps->apps(), (std::vector<AppIdentity>{{"org.example.editor", "Editor Beta"}, {"org.example.mail", "Mail"}}));
}

// Separates the reads a launch can do without from those it cannot. Missing tag counts leave the
// usage empty and the model is built; a failure to read pinboards, tags or recent clips ends the
// launch with an exception.
TEST_F(AppModelTest, FailingTagCountsAreToleratedButFailingLaunchReadsAreNot)
{
    organization->failOperation("tagCounts");
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->organization->tagUsage.get().empty());

    for (const std::string operation : {"pinboards", "tags"}) {
        // Each pass gets a new store so that one operation alone fails, and clears the exception
        // so that make() waits for this launch and not for the outcome of the one before.
        organization = std::make_shared<FakeOrganizationStore>();
        organization->failOperation(operation);
        failure = nullptr;
        EXPECT_EQ(make(environment()), nullptr) << operation;
        EXPECT_NE(failure, nullptr) << operation;
    }

    // The organization store works again here, which leaves the recent clips as the one read that
    // fails.
    organization = std::make_shared<FakeOrganizationStore>();
    clips->setRecentSummariesFailing(true);
    failure = nullptr;
    EXPECT_EQ(make(environment()), nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), StorageError);
}

// The panel and the capture model each report a deletion, and both reports have to end in a single
// purge. The maintenance loop is off, so the one call counted at the store cannot come from a
// regular pass.
TEST_F(AppModelTest, DeletedClipsAskForAPurgeEvenWithoutTheMaintenanceLoop)
{
    auto env = environment();
    auto maintenance = std::static_pointer_cast<FakeStoreMaintenance>(env.maintenance);
    // Passing the environment by copy leaves the test holding the same maintenance fake as the
    // model.
    auto model = make(env, {.startsMaintenance = false});
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->maintenance, nullptr);
    model->panel->onClipsDeleted();
    model->capture->onClipsDeleted();
    // The requests are let through before the clock moves, so the ten seconds that follow count
    // from a point where both have been heard.
    main.runUntilIdle();
    advance(Duration::seconds(10));
    EXPECT_EQ(maintenance->callCount("thumbnailKeysInUse"), 1u) << "one purge, and no maintenance pass";
}

// Starting locked is a state and not an event. The setting is on before the model is built, so
// `isLocked` is true from the beginning and the shell is not asked to close previews.
TEST_F(AppModelTest, ALockEnabledAtLaunchStartsLockedWithoutTheLockHandling)
{
    preferences->appLockEnabled.set(true);
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->appLock->isLocked.get());
    EXPECT_EQ(shell->previewClosings, 0);
}

// The lock is enabled after the launch, so the model starts unlocked and lock() is a real change.
// That change has two effects, ending a collecting queue and closing the previews, and the second
// round shows that they are independent.
TEST_F(AppModelTest, ALockEngagedLaterStopsTheQueueAndClosesThePreviews)
{
    preferences->appLockEnabled.set(false);
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    preferences->appLockEnabled.set(true);
    // The state is written straight into the model, as the fake controller is not asked to
    // collect. What counts is the state the lock handling reads.
    QueueState collecting = model->queue->state.get();
    collecting.isCollecting = true;
    model->queue->state.set(collecting);

    model->appLock->lock();
    main.runUntilIdle();
    EXPECT_EQ(queueController->commands(), std::vector<std::string>{"end"});
    EXPECT_EQ(shell->previewClosings, 1);

    // The lock is lifted by setting the value directly, without going through authentication, so
    // that lock() can engage a second time. With the queue idle, the number of commands stays at
    // one while the preview closings rise to two.
    model->appLock->isLocked.set(false);
    model->queue->state.set(QueueState{});
    model->appLock->lock();
    main.runUntilIdle();
    EXPECT_EQ(queueController->commands().size(), 1u) << "an idle queue is left alone";
    EXPECT_EQ(shell->previewClosings, 2);
}

TEST_F(AppModelTest, ThePeekTheHotkeysHoldIsTheModelsAndALockEndsIt)
{
    preferences->appLockEnabled.set(false);
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    // The store was empty at launch, so the single tile expected below can come only from this
    // published change.
    clips->publish(ClipChange{ClipChange::Inserted{summary(1)}});
    main.runUntilIdle();
    // The strip is reached through the hotkeys and its effect is read from the model's peek, which
    // shows that both refer to the same state.
    const std::shared_ptr<PeekStrip> strip = model->hotkeys->peek.lock();
    ASSERT_NE(strip, nullptr);
    strip->start();
    EXPECT_TRUE(model->peek->isActive.get());
    EXPECT_EQ(model->peek->tiles.get().size(), 1u);

    preferences->appLockEnabled.set(true);
    model->appLock->lock();
    main.runUntilIdle();
    EXPECT_FALSE(strip->isActive());
    // Starting again after the lock covers the other direction: a lock has to refuse a new peek as
    // well as end the one in progress.
    strip->start();
    EXPECT_FALSE(model->peek->isActive.get()) << "no peek while locked";
}

// Calls the paste action directly, without opening the panel, and expects exactly one further
// ledger entry. The count is taken beforehand because the launch may have written entries of its
// own.
TEST_F(AppModelTest, APasteFromOutsideThePanelIsRecordedInTheLedger)
{
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    // The clip is added after the launch and no change is published, so the paste has to fetch its
    // content from the store by ID.
    clips->add(summary(1));
    clips->setContent(clip(1), {{"public.utf8-plain-text", {'h', 'i'}}});
    const std::size_t before = ledger->appended().size();
    const std::shared_ptr<PanelActions> actions = model->panelActions.lock();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(run(actions->paste(clip(1), std::nullopt, {})), ActionResult::pasted(PasteOutcome::pasted()));
    ASSERT_EQ(ledger->appended().size(), before + 1);
    EXPECT_EQ(ledger->appended().back().kind, LedgerEntry::Kind::pasted);
}

// Chosen is the setting alone; in effect, the setting or no paste keystroke; each heard as it turns.
TEST_F(AppModelTest, CopyOnlyFollowsThePasteModeAndTheAccessibilityGrant)
{
    struct Case {
        PasteRequest::Mode mode;
        bool postEvents;
        bool chosen;
        bool inEffect;
    };
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    // Both grants are given before the observer is attached, so the value in effect starts as
    // false and the first case, direct mode with keystrokes available, causes no call.
    model->permissions->status.set(PermissionStatus{true, true, PasteboardAccessState::allowed});
    std::vector<bool> heard;
    const Subscription heardInEffect = model->copyOnly->inEffect.observe([&](bool copyOnly) { heard.push_back(copyOnly); });
    // The order of the cases matters, since each starts from the state the last one left. Only the
    // step from the first to the second turns the effective value. In the third the setting takes
    // over while the grant is still missing, and in the fourth the grant returns with the setting
    // already on, so the value stays true throughout and `heard` has one entry.
    for (const Case& test : {Case{PasteRequest::Mode::direct, true, false, false}, Case{PasteRequest::Mode::direct, false, false, true},
                             Case{PasteRequest::Mode::copyOnly, false, true, true}, Case{PasteRequest::Mode::copyOnly, true, true, true}}) {
        SCOPED_TRACE(std::string(rawValue(test.mode)) + (test.postEvents ? " with XTEST" : " without XTEST"));
        preferences->pasteMode.set(test.mode);
        model->permissions->status.set(PermissionStatus{test.postEvents, test.postEvents, PasteboardAccessState::allowed});
        EXPECT_EQ(model->copyOnly->chosen.get(), test.chosen);
        EXPECT_EQ(model->copyOnly->inEffect.get(), test.inEffect);
        main.runUntilIdle();
    }
    EXPECT_EQ(heard, (std::vector<bool>{true})) << "heard only when it turned";
}

// After an orderly shutdown the test's pointer must be the last strong one. A cycle of strong
// pointers between the parts, or a task frame still holding the model, would keep one of the weak
// pointers from expiring.
TEST_F(AppModelTest, ReleasingTheRootAfterShutdownReleasesTheGraph)
{
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    const std::weak_ptr<PanelModel> panel = model->panel;
    const std::weak_ptr<AppModel> root = model;
    runToEnd(main, model->shutdown());
    model.reset();
    main.runUntilIdle();
    EXPECT_TRUE(root.expired());
    EXPECT_TRUE(panel.expired());
}

// The application quits as soon as the shutdown returns and runs nothing on the main executor
// after it: a loop still to end then would never free its frame.
TEST_F(AppModelTest, ShutdownReturnsOnlyOnceEveryLoopItCancelledHasEnded)
{
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    main.runUntilIdle();
    Pending<void> shutdown(main, model->shutdown());
    // Measured in real time and not on the test's clock: it is there to stop the loop below from
    // hanging if the shutdown does not end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Work is run one item at a time so that the loop stops at the very moment the shutdown ends.
    // Draining the executor instead would also run whatever was left over and hide it from the
    // count below. When nothing is ready the thread yields, because a library thread may still
    // have to post a continuation.
    while (!shutdown.hasEnded()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        if (!main.runOne())
            std::this_thread::yield();
    }
    EXPECT_EQ(main.pendingCount(), 0u) << "a cancelled loop is still to be resumed";
}

// The gate keeps queue commands from finishing, which puts the shutdown in the position of being
// asked to end while work for the last copies is still open.
TEST_F(AppModelTest, ShutdownReturnsOnlyOnceTheQueueCommandsOfTheLastCopiesHaveEnded)
{
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    queueController->gate.close();
    for (int index = 1; index <= 3; ++index) {
        const auto copied = fromApp(index, "org.example.editor", "Editor");
        clips->add(copied);
        clips->publish(ClipChange{ClipChange::Inserted{copied}});
    }
    main.runUntilIdle();
    // At this point it is enough that a command has begun. The full number, three for three
    // copies, is checked after the gate opens, so commands waiting their turn have to be carried
    // out and may not be dropped by the shutdown.
    ASSERT_FALSE(queueController->commands().empty()) << "each copy asks the queue";
    Pending<void> shutdown(main, model->shutdown());
    main.runUntilIdle();
    EXPECT_FALSE(shutdown.hasEnded()) << "a command still runs";
    queueController->gate.open();
    main.runUntilIdle();
    EXPECT_TRUE(shutdown.hasEnded());
    EXPECT_EQ(queueController->commands().size(), 3u);
}

// Covers a root that is simply let go. Its loops have to end by themselves, without the cancelling
// and waiting that shutdown() does.
TEST_F(AppModelTest, ReleasingTheRootWithoutShutdownEndsEveryLoop)
{
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    const std::weak_ptr<PanelModel> panel = model->panel;
    model.reset();
    main.runUntilIdle();
    // A follower that still waited for clip changes would be woken by this one, so the second
    // drain gives it the chance to run before the panel is checked.
    clips->publish(ClipChange{ClipChange::Inserted{fromApp(1, "org.example.editor", "Editor")}});
    main.runUntilIdle();
    EXPECT_TRUE(panel.expired());
}

// Three changes go through the model, two insertions and one lift, and each follower is checked
// for having taken every change once. The counts revision rises by exactly three. The lift moves
// clip 1 back in front of clip 2 in the scan window and in the warm list, without a second entry
// for it.
TEST_F(AppModelTest, EachClipChangeReachesTheFollowersOnce)
{
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    const std::int64_t revision = model->organization->countsRevision.get();

    clips->add(fromApp(1, "org.example.editor", "Editor"));
    clips->publish(ClipChange{ClipChange::Inserted{fromApp(1, "org.example.editor", "Editor")}});
    clips->add(fromApp(2, "org.example.mail", "Mail"));
    clips->publish(ClipChange{ClipChange::Inserted{fromApp(2, "org.example.mail", "Mail")}});
    clips->publish(ClipChange{ClipChange::Lifted{fromApp(1, "org.example.editor", "Editor Beta")}});
    main.runUntilIdle();

    EXPECT_EQ(model->organization->countsRevision.get(), revision + 3);
    EXPECT_EQ(idsOf(model->scanWindow->entries()), (std::vector<ClipID>{clip(1), clip(2)}));
    // Applications met while running are compared by bundle and name together and added at the
    // end, so the renamed editor becomes a third entry. The list built at launch differs in this:
    // there each bundle has one entry, under its newest name.
    EXPECT_EQ(
        model->knownApps->apps(),
        (std::vector<AppIdentity>{{"org.example.editor", "Editor"}, {"org.example.mail", "Mail"}, {"org.example.editor", "Editor Beta"}}));
    EXPECT_EQ(idsOf(model->panel->warm()), (std::vector<ClipID>{clip(1), clip(2)}));
}

// Ten updates of a sensitive image arrive one second apart, followed by ten quiet seconds, and a
// single purge must cover them all. One purge per update would make ten calls.
TEST_F(AppModelTest, ImagesTurningSensitiveShareOnePurge)
{
    auto env = environment();
    auto maintenance = std::static_pointer_cast<FakeStoreMaintenance>(env.maintenance);
    auto model = make(env, {.startsMaintenance = false});
    ASSERT_NE(model, nullptr);
    ClipSummary image = summary(7);
    image.kind = ContentKind::image;
    image.sensitivity = Sensitivity::sensitive;
    for (int update = 0; update < 10; ++update) {
        clips->publish(ClipChange{ClipChange::Updated{image}});
        // Each update is delivered before time moves on, so the ten changes are heard separately
        // and not as one batch at the end.
        main.runUntilIdle();
        advance(Duration::seconds(1), Duration::milliseconds(500));
    }
    advance(Duration::seconds(10));
    EXPECT_EQ(maintenance->callCount("thumbnailKeysInUse"), 1u);
}

// Sends system events through the activity adapter. The same event, a locked screen, is tried with
// the app lock off and on, so the setting alone decides the different outcome.
TEST_F(AppModelTest, StepsAwayLockTheLibraryOnlyWithTheLockOn)
{
    auto activity = std::make_shared<FakeSystemActivityMonitor>();
    auto model = make(environment(), {}, SystemAdapters{.activity = activity});
    ASSERT_NE(model, nullptr);

    activity->send(SystemActivityEvent::screensLocked);
    main.runUntilIdle();
    EXPECT_FALSE(model->appLock->isLocked.get()) << "the lock is off";

    // Enabling the setting does not lock by itself, and neither waking nor unlocking the screen
    // counts as stepping away.
    preferences->appLockEnabled.set(true);
    for (const SystemActivityEvent event : {SystemActivityEvent::didWake, SystemActivityEvent::screensUnlocked})
        activity->send(event);
    main.runUntilIdle();
    EXPECT_FALSE(model->appLock->isLocked.get());

    // Sleep and a locked screen often come together. The first of them engages the lock and the
    // second finds it engaged, so the previews are closed once and not twice.
    activity->send(SystemActivityEvent::willSleep);
    activity->send(SystemActivityEvent::screensLocked);
    main.runUntilIdle();
    EXPECT_TRUE(model->appLock->isLocked.get());
    EXPECT_EQ(shell->previewClosings, 1) << "an engaged lock is not engaged again";
}

// Distinguishes what the media worker is offered: 50 of the 200 images present at launch, none for
// a lifted clip, and one more for an inserted clip, which brings the total to 51.
TEST_F(AppModelTest, MediaGetsTheNewestFiftyAtLaunchAndLaterOnlyInsertedClips)
{
    const auto image = [](std::uint32_t number) {
        ClipSummary clip = summary(number);
        clip.kind = ContentKind::image;
        return clip;
    };
    for (std::uint32_t number = 1; number <= 200; ++number)
        clips->add(image(number));
    // The media worker asks its deferral test once before each clip it works.
    int worked = 0;
    // Returning false lets the worker go on, and the counter records how often it asked. The
    // counter is captured by reference and declared before the model, so it outlives the hook.
    auto model = make(environment(), {.startsMaintenance = false, .mediaShouldDefer = [&worked] {
                                          ++worked;
                                          return false;
                                      }});
    ASSERT_NE(model, nullptr);
    main.runUntilIdle();
    EXPECT_EQ(worked, 50);

    clips->publish(ClipChange{ClipChange::Lifted{image(300)}});
    main.runUntilIdle();
    EXPECT_EQ(worked, 50) << "a lifted clip is not offered";
    clips->add(image(301));
    clips->publish(ClipChange{ClipChange::Inserted{image(301)}});
    main.runUntilIdle();
    EXPECT_EQ(worked, 51);
}

// Checks how changes of settings are gathered. Those made before the executor runs again are seen
// together, so two settings give one configuration that contains both new values, and a later
// change gives a second one.
TEST_F(AppModelTest, CaptureSettingsChangedTogetherReachTheEngineOnce)
{
    auto env = environment();
    env.serviceConfigurations = std::make_shared<ServiceConfigurations>(preferences);
    std::vector<CaptureConfiguration> pushed;
    env.updateCaptureConfiguration = keepingIn(pushed);
    auto model = make(env);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(pushed.empty()) << "the engine starts with the configuration it was given";

    preferences->soundsEnabled.set(!preferences->soundsEnabled.get());
    main.runUntilIdle();
    EXPECT_TRUE(pushed.empty()) << "not a capture setting";

    preferences->captureImages.set(false);
    // The executor is deliberately not run between this change and the one above; doing so would
    // allow two pushes.
    preferences->ignoredContentPatterns.set({"^secret"});
    main.runUntilIdle();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_FALSE(pushed.front().captureImages);
    EXPECT_EQ(pushed.front().ignoredContentPatterns, std::vector<std::string>{"^secret"});

    preferences->captureFiles.set(false);
    main.runUntilIdle();
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_FALSE(pushed.back().captureFiles);

    // `env` still holds the hook and the service configurations after this, so the silence that
    // follows comes from the model's loop having ended and not from the hook being gone.
    model.reset();
    main.runUntilIdle();
    preferences->captureFiles.set(true);
    main.runUntilIdle();
    EXPECT_EQ(pushed.size(), 2u) << "a released root pushes nothing";
}

// The paste service and the classifier start with the configurations of the launch and are
// handed the new one with each change of a setting it is made from; neither hears other settings.
TEST_F(AppModelTest, PasteAndDetectionSettingsReachTheirServicesAsTheyChange)
{
    auto env = environment();
    env.serviceConfigurations = std::make_shared<ServiceConfigurations>(preferences);
    std::vector<PastePreferences> pasteApplied;
    std::vector<DetectionRules> detectionApplied;
    env.updatePasteConfiguration = keepingIn(pasteApplied);
    env.updateDetectionConfiguration = keepingIn(detectionApplied);
    auto model = make(env);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(pasteApplied.empty()) << "the paste service starts with the preferences of the launch";
    EXPECT_TRUE(detectionApplied.empty()) << "the classifier starts with the rules of the launch";

    preferences->soundsEnabled.set(!preferences->soundsEnabled.get());
    // All three settings change before the executor runs. One configuration for each service shows
    // that neither was told about the other's setting or about the sounds, since an extra push
    // would raise its count to two.
    preferences->pasteDelay.set(PasteDelay::fixed(Duration::milliseconds(200)));
    preferences->hexValuesAsColors.set(!preferences->hexValuesAsColors.get());
    main.runUntilIdle();
    ASSERT_EQ(pasteApplied.size(), 1u);
    EXPECT_EQ(pasteApplied.back().pasteDelay, Duration::milliseconds(200));
    ASSERT_EQ(detectionApplied.size(), 1u);
    EXPECT_EQ(detectionApplied.back().treatHexAsColor, preferences->hexValuesAsColors.get());
}

TEST_F(AppModelTest, TheClassifierFactoryHashAndProgramFactsArePassedOn)
{
    auto env = environment();
    env.contentHash = [](const PasteboardSnapshot&) { return Digest{}; };
    env.makeClassifier = [] { return std::shared_ptr<ContentClassifying>(); };
    env.appInfo = AppInfo{"2.1", "2104", "/opt/tavlo/tavlo-app"};
    auto model = make(env);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->dataTransfer->contentHash);
    EXPECT_TRUE(model->dataTransfer->makeClassifier);

    const std::string report = run(model->automationHost.get()->diagnostics());
    // The first line of the report is built from the three program facts in order: version, build
    // in brackets, then the path after an em dash.
    EXPECT_TRUE(report.starts_with("Tavlo 2.1 (2104) \u2014 /opt/tavlo/tavlo-app\n")) << report;
}

// The skipped copy must appear on the panel unchanged, so the whole value is compared. It is
// removed by time alone: advancing the test's clock by ten seconds clears it without any further
// event.
TEST_F(AppModelTest, ASkippedCopyShowsAsTheGhostForItsTime)
{
    auto env = environment();
    auto capture = std::static_pointer_cast<FakeCaptureEngine>(env.capture);
    auto model = make(env);
    ASSERT_NE(model, nullptr);
    const SkippedCopy copy{numberedUUID(30), ContentKind::image, 90, 50, std::nullopt, startTime, false};
    capture->skip(copy);
    main.runUntilIdle();
    EXPECT_EQ(model->panel->ghost.get(), copy);
    advance(Duration::seconds(10));
    EXPECT_EQ(model->panel->ghost.get(), std::nullopt);
}

// A copy that could not be sealed raises the user-facing issue and its banner; closing the banner
// or the next sensitive clip stored takes them away, and a later drop brings them back.
TEST_F(AppModelTest, ADroppedSensitiveCopyShowsItsBannerUntilClosedOrASensitiveClipIsStored)
{
    auto env = environment();
    auto capture = std::static_pointer_cast<FakeCaptureEngine>(env.capture);
    auto model = make(env);
    ASSERT_NE(model, nullptr);
    const PanelBanner dropped{PanelBanner::Case::sensitiveCopyDropped};

    capture->drop(DroppedSensitiveCopy{startTime, std::nullopt});
    main.runUntilIdle();
    EXPECT_EQ(model->capture->issue.get(), (UserFacingIssue{UserFacingIssue::Code::sealedContentUnavailable, "sealingFailed"}));
    EXPECT_EQ(model->panelBanners(), dropped);
    // Closing the banner also clears the issue behind it. Nothing is remembered about the
    // dismissal, which is why an identical drop further down can raise the banner again.
    model->dismissBanner(dropped);
    EXPECT_EQ(model->panelBanners(), std::nullopt);
    EXPECT_EQ(model->capture->issue.get(), std::nullopt);

    capture->drop(DroppedSensitiveCopy{startTime, std::nullopt});
    main.runUntilIdle();
    EXPECT_EQ(model->panelBanners(), dropped) << "a later drop shows it again";
    clips->publish(ClipChange{ClipChange::Inserted{summary(1)}});
    main.runUntilIdle();
    EXPECT_EQ(model->panelBanners(), dropped) << "a plain clip says nothing about the key";
    // Stored with a sensitivity, this clip shows that sealing works again, so the warning no
    // longer applies and goes without being dismissed.
    ClipSummary sealed = summary(2);
    sealed.sensitivity = Sensitivity::sensitive;
    clips->publish(ClipChange{ClipChange::Inserted{sealed}});
    main.runUntilIdle();
    EXPECT_EQ(model->panelBanners(), std::nullopt);

    // The same secret copied again is found by its keyed hash, which takes the key as well.
    capture->drop(DroppedSensitiveCopy{startTime, std::nullopt});
    main.runUntilIdle();
    // Asserted and not merely expected: if the banner were not back at this point, the check after
    // the lift would pass without proving anything.
    ASSERT_EQ(model->panelBanners(), dropped);
    clips->publish(ClipChange{ClipChange::Lifted{sealed}});
    main.runUntilIdle();
    EXPECT_EQ(model->panelBanners(), std::nullopt);
}

// Walks one model through states that overlap, to show which of them wins. Earlier conditions are
// left in place as new ones are added, so the checks depend on their order.
TEST_F(AppModelTest, BannersAndTheMenuBarReadTheModels)
{
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->panelBanners(), std::nullopt);
    EXPECT_EQ(model->menuBarState(), MenuBarState{MenuBarState::Case::notCapturing}) << "capture is not started yet";
    run(model->capture->start());
    EXPECT_EQ(model->menuBarState(), MenuBarState{MenuBarState::Case::capturing});

    model->capture->isLowOnDisk.set(true);
    EXPECT_EQ(model->panelBanners(), PanelBanner{PanelBanner::Case::lowDisk});
    model->dismissBanner(PanelBanner{PanelBanner::Case::lowDisk});
    // Turned off and on again to produce a new low-disk report. The dismissal has to outlast it,
    // unlike that of the dropped-copy banner.
    model->capture->isLowOnDisk.set(false);
    model->capture->isLowOnDisk.set(true);
    EXPECT_EQ(model->panelBanners(), std::nullopt) << "low disk stays dismissed for the run";

    // The dismissal covers low disk alone: that condition still holds here, and the database
    // banner shows all the same.
    model->capture->issue.set(UserFacingIssue{UserFacingIssue::Code::databaseDamaged, std::nullopt});
    EXPECT_EQ(model->panelBanners(), PanelBanner{PanelBanner::Case::databaseProblem});

    // Copy-only takes precedence over plain capturing in the menu bar, and a queue being delivered
    // takes precedence over copy-only, which remains set for the last check.
    preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    EXPECT_EQ(model->menuBarState(), MenuBarState{MenuBarState::Case::copyOnly});
    QueueState delivering = model->queue->state.get();
    delivering.entries.resize(5);
    // The cursor counts entries already delivered, so the menu bar shows what remains: 5 - 2 = 3.
    delivering.cursor = 2;
    model->queue->state.set(delivering);
    EXPECT_EQ(model->menuBarState(), (MenuBarState{MenuBarState::Case::queue, 3})) << "2 of 5 delivered";
}

// Sensitive clips have to be left out before the list is cut to its length. Of clips 1 to 8,
// numbers 2 and 5 are sensitive, and five entries give 8, 7, 6, 4, 3. Cutting first would take 8,
// 7, 6, 5, 4 and leave just four after the filter.
TEST_F(AppModelTest, TheMenuListsTheNewestOrdinaryClipsOnlyWhileUnlocked)
{
    for (std::uint32_t number = 1; number <= 8; ++number) {
        ClipSummary clip = summary(number);
        if (number == 2 || number == 5)
            clip.sensitivity = Sensitivity::sensitive;
        clips->add(clip);
    }
    preferences->menuBarRecentCount.set(MenuBarRecentCount::five);
    auto model = make(environment());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(idsOf(model->menuBarRecentClips()), (std::vector<ClipID>{clip(8), clip(7), clip(6), clip(4), clip(3)}));

    preferences->appLockEnabled.set(true);
    // While locked, all three menu lists must be empty, ordinary clips included.
    model->appLock->lock();
    EXPECT_TRUE(model->menuBarRecentClips().empty());
    EXPECT_TRUE(model->menuBarPinboardClips().empty());
    EXPECT_TRUE(model->menuBarPinnedClips().empty());
}

// Each refresh takes a reading from the activity monitor; the model keeps the time of the first
// positive one and reports it after five seconds. A short spell, such as typing one password, is
// thus held back at first.
TEST_F(AppModelTest, SecureEntryIsReportedOnceItLastedFiveSeconds)
{
    auto activity = std::make_shared<FakeSystemActivityMonitor>();
    auto model = make(environment(), {}, SystemAdapters{.activity = activity});
    ASSERT_NE(model, nullptr);
    activity->setReadings({.secureInput = true});
    model->refreshSecureInput();
    ASSERT_NE(model->secureInput.get(), std::nullopt);
    EXPECT_EQ(model->recentSecureInput(), std::nullopt) << "not yet five seconds on";

    advance(Duration::seconds(5));
    // The second reading is positive as well and must not restart the period. With `since` still
    // at the start time the age is exactly five seconds, which already counts as long enough.
    model->refreshSecureInput();
    ASSERT_NE(model->recentSecureInput(), std::nullopt);
    EXPECT_EQ(model->recentSecureInput()->since, startTime) << "the first sighting stays";

    // One negative reading ends the period at once, so a later sighting would begin a new one.
    activity->setReadings({.secureInput = false});
    model->refreshSecureInput();
    EXPECT_EQ(model->secureInput.get(), std::nullopt);
}

// keyName() answers immediately from names already fetched, while refreshKeyNames() is the task
// that asks the layout. Before the refresh some other name is returned, and the layout's own
// appears afterwards for the combinations that were asked for.
TEST_F(AppModelTest, KeyNamesComeFromTheLayoutOnceAsked)
{
    auto env = environment();
    auto keyboard = std::make_shared<FakeKeyboardLayoutResolver>();
    env.keyboard = keyboard;
    const KeyCombo combo{9, KeyCombo::Modifiers::control};
    keyboard->setDisplayString(combo, "Ctrl+V (layout)");
    auto model = make(env);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->keyName(combo), "Ctrl+V (layout)");
    run(model->refreshKeyNames({combo}));
    EXPECT_EQ(model->keyName(combo), "Ctrl+V (layout)");
}

// Tries two pinboards: one where a sensitive clip stands between two ordinary ones, and one that
// holds nothing else. The first is pasted without that clip and in its original order; the second
// must have no effect at all, whether pasted at once or queued.
TEST_F(AppModelTest, AWholePinboardIsPastedWithoutItsSensitiveClips)
{
    const PinboardID board(numberedUUID(40));
    const PinboardID secrets(numberedUUID(41));
    ClipSummary hidden = summary(2, "B");
    hidden.sensitivity = Sensitivity::sensitive;
    auto search = std::make_shared<FakePagedSearch>();
    search->setPages(SearchScope::pinboard(board), {std::vector{summary(1, "A"), hidden, summary(3, "C")}});
    search->setPages(SearchScope::pinboard(secrets), {std::vector{hidden}});
    // The sensitive clip gets content like the others, so its absence from the paste is due to the
    // filter and not to a failed read. Each content is the single byte of its letter.
    for (const auto& [number, text] : {std::pair{1u, "A"}, std::pair{2u, "B"}, std::pair{3u, "C"}}) {
        clips->add(summary(number, text));
        clips->setContent(clip(number), {{"public.utf8-plain-text", std::vector<std::uint8_t>(text, text + 1)}});
    }
    auto env = environment();
    env.search = search;
    auto paste = std::static_pointer_cast<FakePasteService>(env.paste);
    const AppIdentity editor{"org.example.editor", "Editor"};
    // Done before the model is built, so that the editor is already the frontmost application at
    // launch.
    std::static_pointer_cast<FakeFrontmostAppTracker>(env.frontmost)->activate(RunningAppHandle{7, editor});
    auto model = make(env);
    ASSERT_NE(model, nullptr);
    const std::optional<AppIdentity> target = model->panel->pasteTarget.get();

    // With nothing left to paste the call gives no result instead of a failure, and no request
    // reaches the paste service.
    EXPECT_EQ(run(model->pasteAllMerged(secrets)), std::nullopt);
    EXPECT_TRUE(paste->requests().empty());
    EXPECT_EQ(model->panel->pasteTarget.get(), target) << "the target is left alone";

    EXPECT_EQ(run(model->pasteAllMerged(board)), ActionResult::pasted(PasteOutcome::pasted()));
    ASSERT_EQ(paste->requests().size(), 1u);
    const PasteRequest sent = paste->requests().front();
    std::vector<std::string> texts;
    // Read item by item, which shows that the clips travel as two separate items within one
    // request.
    for (const PasteboardItemSnapshot& item : sent.payload.items)
        texts.push_back(plainTextPayload({item}).value_or(""));
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(sent.target, editor);

    run(model->pasteAllAsQueue(secrets));
    main.runUntilIdle();
    EXPECT_TRUE(queueController->enqueued().empty()) << "nothing to queue starts no collecting";
    EXPECT_FALSE(model->queue->state.get().isCollecting);
}

// Uses the overload of make() that takes no preferences, so the model has to find the settings
// itself. The configuration directory is pointed at a temporary one, a value is stored there, and
// the model must read that value back.
TEST_F(AppModelTest, WithOnlyTheEnvironmentTheUsersOwnSettingsAreRead)
{
    TemporaryDirectory config;
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string straight away, because the pointer from getenv may no longer be valid
    // once setenv has replaced the variable.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    Preferences(Preferences::makeDefaults(std::nullopt)).menuBarRecentCount.set(MenuBarRecentCount::twenty);

    auto env = environment();
    // No session is handed over with this overload, so the environment provides the search store.
    env.search = std::make_shared<FakePagedSearch>();
    std::shared_ptr<AppModel> model;
    spawnDetached(main, store(&model, AppModel::make(std::move(env), {main, clock, main})));
    EXPECT_TRUE(runUntil([&] { return model != nullptr || failure != nullptr; }));
    // The variable is put back before the first ASSERT, as a failing ASSERT returns from the test
    // and would leave later tests with the temporary directory.
    if (previous)
        ::setenv("XDG_CONFIG_HOME", previous->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->preferences->menuBarRecentCount.get(), MenuBarRecentCount::twenty);
}

// The automation error a command ended with; none when it succeeded.
std::optional<AutomationError::Case> errorOf(AppCoreTest& test, ManualExecutor& main, Task<void> command)
{
    std::optional<AutomationError::Case> failure;
    // The lambda captures nothing and takes all it needs as parameters, which are kept in the
    // coroutine's frame. Captures would belong to the temporary lambda object, which is gone after
    // this statement. The result goes through a pointer to a local, so the command has to end
    // while `main` is drained below.
    spawnDetached(main, [](Task<void> running, std::optional<AutomationError::Case>* caught) -> Task<void> {
        try {
            co_await std::move(running);
        } catch (const AutomationError& error) {
            *caught = error.errorCase();
        }
    }(std::move(command), &failure));
    main.runUntilIdle();
    (void)test;
    return failure;
}

// Keeps one model for the whole test and sends it commands the way an outside client does.
// perform() turns the outcome into a value, none for success or the case of the error, so that a
// check fits on one line.
class AppModelAutomationTest : public AppModelTest {
protected:
    std::optional<AutomationError::Case> perform(AutomationCommand::Value command)
    {
        return errorOf(*this, main, model->runAutomation(AutomationCommand{std::move(command)}, AutomationClient::cli));
    }

    static Pinboard pinboard(std::uint32_t number, std::string name)
    {
        return Pinboard{.id = PinboardID(numberedUUID(number)), .name = std::move(name), .sortOrder = double(number)};
    }

    // A fatal failure here makes googletest skip the test body, so the tests can use `model`
    // without checking it.
    void SetUp() override
    {
        model = make(environment());
        ASSERT_NE(model, nullptr);
    }

    void TearDown() override
    {
        // Has to come before the base class's teardown, which waits for the library's stores to be
        // released; the model holds them.
        model.reset();
        AppModelTest::TearDown();
    }

    std::shared_ptr<AppModel> model;
};

// The lock is checked before the command's own arguments, so even a deletion of no clips is
// refused as locked and not as invalid. Both refusals leave an entry in the ledger, and clearing
// the queue still works while locked.
TEST_F(AppModelAutomationTest, ALockedRequestIsRecordedAndRefused)
{
    preferences->appLockEnabled.set(true);
    model->appLock->lock();
    EXPECT_EQ(perform(AutomationCommand::DeleteClips{{clip(1)}}), AutomationError::Case::locked);
    EXPECT_EQ(perform(AutomationCommand::DeleteClips{{}}), AutomationError::Case::locked) << "locked before empty";
    ASSERT_EQ(ledger->appended().size(), 2u);
    EXPECT_EQ(ledger->appended().front().kind, LedgerEntry::Kind::automation);
    EXPECT_EQ(perform(AutomationCommand::ClearQueue{}), std::nullopt) << "a request that needs no unlocking runs";
}

// A ledger whose entries take their place in its queue when appended and land only when the test
// runs its writer, as on a library writer busy with other work.
class HeldLedgerStore final : public LedgerStore {
public:
    // The part before the suspension runs when the task is started and fixes the order; the part
    // after it runs when the test drives `writer`. The entry is taken by value and so stays in the
    // coroutine's frame in between.
    Task<void> append(LedgerEntry entry) override
    {
        queued.push_back(entry.detail.value_or(""));
        co_await writer.schedule();
        landed.push_back(entry.detail.value_or(""));
    }
    Task<std::vector<LedgerEntry>> entries(Timestamp, std::int64_t) override { co_return std::vector<LedgerEntry>{}; }
    Task<void> prune(Timestamp) override { co_return; }

    // Separate from `main`, so draining the model's work leaves appended entries waiting.
    ManualExecutor writer;
    std::vector<std::string> queued;
    std::vector<std::string> landed;
};

TEST_F(AppModelTest, AnAccessCheckQueuesItsEntryAndRefusesWithoutWaitingForTheWriter)
{
    const auto held = std::make_shared<HeldLedgerStore>();
    AppEnvironment env = environment();
    env.ledger = held;
    const auto model = make(std::move(env));
    ASSERT_NE(model, nullptr);
    // Lets entries from the launch land first; `before` is then the baseline that both later
    // comparisons start from.
    held->writer.runUntilIdle();
    const std::vector<std::string> before = held->landed;

    const AutomationCommand allowed{AutomationCommand::ClearQueue{}};
    const AutomationCommand locked{AutomationCommand::DeleteClips{{clip(1)}}};
    // errorOf() drains `main` and not the writer, so a request that waited for its ledger entry
    // could not have ended here.
    EXPECT_EQ(errorOf(*this, main, model->runAutomation(allowed, AutomationClient::cli)), std::nullopt);
    preferences->appLockEnabled.set(true);
    model->appLock->lock();
    EXPECT_EQ(errorOf(*this, main, model->runAutomation(locked, AutomationClient::cli)), AutomationError::Case::locked);
    EXPECT_EQ(held->landed, before) << "both requests ended with their entries still on the writer";

    held->writer.runUntilIdle();
    // The expected texts are derived from the same commands and client, so the comparison covers
    // content and order: the allowed request first, then the refused one.
    std::vector<std::string> expected = before;
    expected.push_back(allowed.access(AutomationClient::cli).ledgerDetail());
    expected.push_back(locked.access(AutomationClient::cli).ledgerDetail());
    EXPECT_EQ(held->landed, expected) << "each entry lands, in the order the requests came";
}

// A name is compared without regard to surrounding space, letter case or accents, so "  cafe NOTES
// \n" finds "Café Notes". By the same rule "work" fits both "Work" and "WORK", and an ambiguous
// name is refused just like an unknown one, without opening the panel.
TEST_F(AppModelAutomationTest, NamedPinboardsResolveOnlyToASingleMatch)
{
    model->organization->pinboards.set({pinboard(1, "Café Notes"), pinboard(2, "Work"), pinboard(3, "WORK")});
    EXPECT_EQ(perform(AutomationCommand::ShowPinboardNamed{"  cafe NOTES \n"}), std::nullopt);
    ASSERT_EQ(shell->shown.size(), 1u);
    EXPECT_EQ(std::get<PanelOpenSource::Pinboard>(shell->shown.front().source).board, PinboardID(numberedUUID(1)));
    EXPECT_EQ(perform(AutomationCommand::ShowPinboardNamed{"work"}), AutomationError::Case::notFound);
    EXPECT_EQ(perform(AutomationCommand::ShowPinboardNamed{"Home"}), AutomationError::Case::notFound);
    EXPECT_EQ(shell->shown.size(), 1u);
}

// Each case names a command that must be refused with a given error before it has any effect. They
// share one model and run in order, so the copy-only mode set by the first stays on for the rest,
// none of which pastes.
TEST_F(AppModelAutomationTest, CommandChecksRefuseBeforeActing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        AutomationCommand::Value command;
        AutomationError::Case expected;
    };
    // A day has 24 * 60 = 1,440 minutes, which makes 1,441 the first value that is too long. The
    // largest 64-bit number would overflow when turned into seconds, so the range has to be
    // checked in minutes, before the conversion.
    const std::vector<Case> cases{
        {"copy-only paste mode", [&] { preferences->pasteMode.set(PasteRequest::Mode::copyOnly); }, AutomationCommand::PasteClipboard{},
         AutomationError::Case::permissionRequired},
        {"pause of no minutes", [] {}, AutomationCommand::Pause{0}, AutomationError::Case::invalidArgument},
        {"pause beyond a day", [] {}, AutomationCommand::Pause{1'441}, AutomationError::Case::invalidArgument},
        {"pause that would overflow", [] {}, AutomationCommand::Pause{std::numeric_limits<std::int64_t>::max()},
         AutomationError::Case::invalidArgument},
        {"unknown clip", [] {}, AutomationCommand::ShowClip{clip(99)}, AutomationError::Case::notFound},
        {"empty deletion", [] {}, AutomationCommand::DeleteClips{{}}, AutomationError::Case::invalidArgument},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(perform(c.command), c.expected) << c.name;
    }
    EXPECT_TRUE(shell->shown.empty()) << "an unknown clip opens nothing";
}

// Minutes become seconds on the way to the privacy controller: 30 * 60 = 1,800. A pause without a
// length is passed on as one without an end and is not treated as zero, which would be refused.
TEST_F(AppModelAutomationTest, APauseOfThirtyMinutesLastsHalfAnHour)
{
    EXPECT_EQ(perform(AutomationCommand::Pause{30}), std::nullopt);
    EXPECT_EQ(perform(AutomationCommand::Pause{std::nullopt}), std::nullopt);
    EXPECT_EQ(privacy->calls(), (std::vector<std::string>{"pause:1800", "pause:none"}));
}

// Three clips are present and each has a different kind of sensitivity, so there is content in the
// library but none a chain may use. The failure must name the missing clip; the test defines no
// chain under the given ID either.
TEST_F(AppModelAutomationTest, AChainNeedsAClipThatIsNotSensitive)
{
    for (const auto& [number, sensitivity] :
         {std::pair{1u, Sensitivity::sensitive}, std::pair{2u, Sensitivity::concealed}, std::pair{3u, Sensitivity::oneTimeCode}}) {
        ClipSummary secret = summary(number);
        secret.sensitivity = sensitivity;
        clips->add(secret);
        clips->publish(ClipChange{ClipChange::Inserted{secret}});
    }
    main.runUntilIdle();
    bool unavailable = false;
    // performAutomation() is called directly because the test looks at the issue inside an
    // AutomationFailure, whereas perform() catches AutomationError.
    spawnDetached(main, [](Task<void> running, bool* caught) -> Task<void> {
        try {
            co_await std::move(running);
        } catch (const AutomationFailure& failure) {
            *caught = failure.issue().code == UserFacingIssue::Code::clipUnavailable;
        }
    }(model->performAutomation(AutomationCommand{AutomationCommand::RunChain{TransformChainID(numberedUUID(5))}}), &unavailable));
    main.runUntilIdle();
    EXPECT_TRUE(unavailable);
}

// Scripts can reach two sets of clips: the recent ones and those remembered from an earlier
// answer. Both follow changes in sensitivity and both are closed by the lock.
TEST_F(AppModelAutomationTest, ScriptsSeeRecentAndRememberedClipsOnlyWhileUnlocked)
{
    clips->add(summary(1, "first"));
    clips->publish(ClipChange{ClipChange::Inserted{summary(1, "first")}});
    main.runUntilIdle();
    ClipSummary remembered = summary(2, "older");
    // Clip 2 is not put into the store or published as new, so the lookup below can find it only
    // among the remembered clips. It does not join the recent ones either, whose number stays at
    // one.
    model->rememberScriptingClips({ScriptingCatalog::clips({remembered}).front().record});
    model->organization->pinboards.set({pinboard(1, "Work")});

    std::string lowerCase = numberedUUID(2).uuidString();
    // The lookup is made with the ID in lower case, since a script may write it that way; letter
    // case must not decide whether the clip is found.
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(), ::tolower);
    ASSERT_NE(model->scriptingClip(lowerCase), std::nullopt);
    EXPECT_EQ(model->scriptingRecentClips().size(), 1u);

    remembered.sensitivity = Sensitivity::sensitive;
    clips->publish(ClipChange{ClipChange::Updated{remembered}});
    main.runUntilIdle();
    EXPECT_EQ(model->scriptingClip(lowerCase), std::nullopt) << "a clip turned sensitive is dropped";

    preferences->appLockEnabled.set(true);
    model->appLock->lock();
    // While locked these calls throw instead of returning an empty answer, so a script can tell a
    // locked library from an empty one.
    EXPECT_THROW(model->scriptingRecentClips(), AutomationError);
    EXPECT_THROW(model->scriptingClip(lowerCase), AutomationError);
    EXPECT_EQ(model->scriptingBoards().size(), 1u) << "boards answer while locked";
}

} // namespace
} // namespace tavlo::testing
