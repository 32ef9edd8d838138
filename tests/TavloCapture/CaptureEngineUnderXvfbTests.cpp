// The capture engine end to end under a private X server, on the selection SECONDARY (never the
// clipboard): real copies by other clients (xclip, and a small owner of several targets), the
// pasteboard's change notices waking the poll timer, a real library with its clip, ledger,
// profile and maintenance repositories, and the real privacy controller as the capture policy.
// The front application, its window, system activity and the classifier are fakes; the library's
// hand-set clock is the engine's, so keep times pass when the test says.
#include "DomainFakes/FakeClassifier.h"
#include "DomainFakes/SampleApps.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Database/Connection.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "SystemFakes/FakeWindowContextProvider.h"
#include "TavloCapture/CaptureEngine.h"
#include "TavloCapture/ContentHashing.h"
#include "TavloCapture/DispatchPollScheduler.h"
#include "TavloPrivacy/PrivacyController.h"
#include "TavloPrivacy/TaskSleeper.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/MaintenanceRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/RandomBytes.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/StreamCollector.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

namespace tavlo {
namespace {

using namespace std::chrono_literals;

using testing::apps::editor;

// Waits for what other threads and processes make true; false when it never comes.
bool eventually(const std::function<bool()>& condition)
{
    // The deadline runs on the steady clock, not the library's hand-set one, so moving the test's
    // time neither shortens nor stretches the wait. Sixty real seconds is also the bound the
    // idle-cadence test relies on.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        // The clock is looked at only after the condition has failed, so a condition that already
        // holds succeeds at once, and one that turns true during a slow last check still counts.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // There is no sleep between checks: the loop only offers its time slice to the engine's
        // threads and the X clients, so the condition must be cheap and free of side effects.
        std::this_thread::yield();
    }
    return true;
}

// Members are built in declaration order and destroyed in reverse, and the initializers below
// depend on that: the server and library come first because the pasteboard, repositories,
// controller and engine are made from them. A new member belongs after whatever its initializer
// uses.
class CaptureUnderXvfbTest : public ::testing::Test {
protected:
    CaptureUnderXvfbTest()
    {
        // Some application must be in front before the engine starts, because captures are
        // credited to it. The first test expects the editor's bundle ID in its ledger entry, and
        // other tests switch back to this same handle.
        frontmost->activate(RunningAppHandle{101, editor});
        // The observer holds the scheduler weakly, so a notice that comes late finds nothing to
        // wake instead of a dangling pointer, and the observer does not prolong the scheduler's
        // life.
        pasteboard->setChangeObserver([weak = std::weak_ptr<DispatchPollScheduler>(scheduler)] {
            if (const std::shared_ptr<DispatchPollScheduler> alive = weak.lock())
                alive->wake();
        });
    }

    ~CaptureUnderXvfbTest() override
    {
        // Teardown has a fixed order: stop the engine, drop the fixture's reference, then wait
        // until no task holds another. Stopping alone is not enough, since a task still on the
        // shared thread pool could reach the library after its destruction.
        syncWait(engine->stop());
        const std::weak_ptr<CaptureEngine> released = engine;
        engine.reset();
        EXPECT_TRUE(eventually([&] { return released.expired(); })) << "a task of the engine outlived the test";
        // A retention pass the privacy controller started reads the library's clock, which goes
        // with the fixture.
        syncWait(privacy->stop());
        // The weak pointer must be taken before the reset, or there would be nothing left to
        // observe. The controller follows the engine because it was handed to the engine as its
        // policy, and a reference held there would keep it from expiring.
        const std::weak_ptr<PrivacyController> releasedPrivacy = privacy;
        privacy.reset();
        EXPECT_TRUE(eventually([&] { return releasedPrivacy.expired(); })) << "a task of the privacy controller outlived the test";
        // An empty function replaces the observer before the members are destroyed, so later
        // changes of the selection no longer call into the fixture's scheduler.
        pasteboard->setChangeObserver({});
    }

    static CaptureConfiguration configuration()
    {
        // The read policy allows 1 MiB (1 << 20 = 1048576 bytes) for one representation and 64 MiB
        // for a whole copy, with a 10 second timeout. Tests that need other values change a copy
        // of this configuration and pass it to the engine's update.
        CaptureConfiguration configuration(PollCadence::default_, ReadPolicy{1 << 20, 64 << 20, {}, Duration::seconds(10)}, true, true,
                                           true, Duration::seconds(30), false, false);
        // Concealed copies go to the library unless a test says otherwise; the in-memory half of
        // the concealed test turns this off again.
        configuration.storeConcealed = true;
        return configuration;
    }

    // Another client copies the text with xclip as the given target; returns once the pasteboard
    // counted the change.
    void copyWithXclip(const std::string& text, const std::string& target = "UTF8_STRING")
    {
        // The count is read before the client runs. Read afterwards, it might already include the
        // new copy, and the wait for a higher count would then run into its deadline.
        const std::int64_t before = syncWait(pasteboard->changeCount());
        // xclip reads the text from its input and leaves a background process serving the
        // selection, so the copy outlives the command. A failed assertion here returns from this
        // helper only; the test goes on with the failure recorded.
        ASSERT_EQ(server.runClient({"xclip", "-selection", "secondary", "-t", target, "-i"}, text).exitCode, 0);
        ASSERT_TRUE(eventually([&] { return syncWait(pasteboard->changeCount()) > before; }));
    }

    // The owner of several targets takes the selection; with `silent` it never delivers them, and
    // with a `log` it writes down each target it is asked for.
    void copyWithOwner(const std::vector<std::string>& targets, bool silent = false, const std::filesystem::path& log = {})
    {
        // The Python script takes the same display and the same SECONDARY selection that the
        // fixture's pasteboard watches; with a different selection its copies would go unnoticed
        // and the count below would not rise.
        std::vector<std::string> arguments{"/usr/bin/python3", (testing::sourceTree() / "tests/TestSupport/selection_owner.py").string(),
                                           "--display",        server.displayName(),
                                           "--selection",      "SECONDARY"};
        // Each entry has the form name=content, as in "UTF8_STRING=hunter2", and gets a --target
        // flag of its own, so one owner can offer several targets at once.
        for (const std::string& target : targets) {
            arguments.push_back("--target");
            arguments.push_back(target);
        }
        if (silent)
            arguments.push_back("--silent");
        if (!log.empty()) {
            arguments.push_back("--log");
            arguments.push_back(log.string());
        }
        // As with xclip, the count from before the owner starts is the baseline, so the change
        // cannot slip by between launching the owner and looking.
        const std::int64_t before = syncWait(pasteboard->changeCount());
        const testing::ProcessResult owner = server.runClient(arguments);
        ASSERT_EQ(owner.exitCode, 0) << owner.errorOutput;
        ASSERT_TRUE(eventually([&] { return syncWait(pasteboard->changeCount()) > before; }));
    }

    // Waits until the engine saw a change at the current time; an own write is dropped in the
    // same step, before the engine turns to anything else.
    void waitUntilSeen()
    {
        // The comparison is by time, so the test must advance the clock before the copy it waits
        // for. Otherwise an earlier change seen at the same hand-set time would satisfy the
        // condition at once.
        ASSERT_TRUE(eventually([&] { return syncWait(engine->diagnostics()).lastChangeAt == library.time.now(); }));
    }

    // The limit of 100 lies well above the 20 clips that the largest test here stores, so the
    // sizes the tests compare are not cut short.
    std::vector<ClipSummary> history() { return syncWait(clips->recentSummaries(100)); }
    std::vector<LedgerEntry> ledgerEntries()
    {
        // Starting at the smallest possible timestamp takes in the whole ledger. The busiest test
        // writes about a hundred entries, far below the limit of 1000.
        return syncWait(ledger->entries(Timestamp(std::numeric_limits<std::int64_t>::min()), 1000));
    }
    std::size_t ledgerCount(LedgerEntry::Kind kind)
    {
        // The entries are fetched afresh on each call, which lets the tests poll this count. The
        // cast turns the signed result of count_if into the unsigned type the expectations compare
        // with.
        const std::vector<LedgerEntry> entries = ledgerEntries();
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [kind](const LedgerEntry& entry) { return entry.kind == kind; }));
    }
    bool hasClipWithText(const std::string& text)
    {
        // The local list hides the repository member of the same name for the rest of this
        // function. The match is against the preview text and must be exact, so a longer text that
        // merely contains the wanted one does not count.
        const std::vector<ClipSummary> clips = history();
        return std::any_of(clips.begin(), clips.end(), [&](const ClipSummary& clip) { return clip.previewText == text; });
    }

    // Declared first and so destroyed last: the pasteboard below connects to this server's display
    // and must not outlive it.
    testing::XvfbServer server;
    testing::LibraryFixture library;
    // The directory does double duty: it is the only place the engine's app lookup is given, so
    // programs installed on the machine do not enter the results, and the owner script writes its
    // request logs there.
    testing::TemporaryDirectory applications;
    std::shared_ptr<SystemPasteboard> pasteboard = std::make_shared<SystemPasteboard>("SECONDARY", server.displayName());
    // The engine and the change observer share this one scheduler. That is what lets a notice from
    // the pasteboard wake the very poll timer the engine waits on.
    std::shared_ptr<DispatchPollScheduler> scheduler = std::make_shared<DispatchPollScheduler>();
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    std::shared_ptr<testing::FakeClassifier> classifier = std::make_shared<testing::FakeClassifier>();
    std::shared_ptr<testing::FakeSystemActivityMonitor> activity = std::make_shared<testing::FakeSystemActivityMonitor>();
    // The engine, the privacy controller and the tests all use this same repository, so what the
    // engine stores is what history() reads back.
    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    std::shared_ptr<LedgerRepository> ledger = std::make_shared<LedgerRepository>(library.database);
    std::shared_ptr<ProfileRepository> profiles = std::make_shared<ProfileRepository>(library.database, library.time);
    std::shared_ptr<MaintenanceRepository> maintenance =
        std::make_shared<MaintenanceRepository>(library.database, library.blobs, library.time);
    // The library's own clock, which the fixture keeps alive past the services.
    std::shared_ptr<const TimeSource> time = std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &library.time);
    // The controller's sleeper runs on this separate clock, which no test touches; moving the
    // library's time does not move it. It is declared ahead of the controller because the sleeper
    // is built from it.
    VirtualClock sleepClock;
    // The controller gets the same ledger, profiles and front application as the engine, so a
    // profile saved by a test or a switch of application reaches both. Its two retention callbacks
    // answer at once with a default policy and with no ledger limit.
    std::shared_ptr<PrivacyController> privacy =
        PrivacyController::make(PrivacyController::Services{
                                    .store = clips,
                                    .maintenance = maintenance,
                                    .ledger = ledger,
                                    .profiles = profiles,
                                    .frontmost = frontmost,
                                    .retention = [] { return testing::ready(RetentionPolicy{}); },
                                    .time = time,
                                    .thumbnails = nullptr,
                                    .ledgerRetention = [] { return testing::ready(std::optional<Duration>()); },
                                    .sleeper = std::make_shared<TaskSleeper>(sleepClock),
                                },
                                ThreadPool::shared());
    // The registry is shared with the engine so that a test can record a write of its own and have
    // the engine recognise it.
    std::shared_ptr<OwnWriteRegistry> ownWrites = std::make_shared<OwnWriteRegistry>();
    // The engine comes last because it takes nearly everything above. With the real privacy
    // controller as its policy, a pause or incognito switch made through the controller decides
    // what the engine captures.
    std::shared_ptr<CaptureEngine> engine = CaptureEngine::make(
        CaptureEngine::Services{
            .pasteboard = pasteboard,
            .frontmost = frontmost,
            .windowContext = std::make_shared<testing::FakeWindowContextProvider>(),
            .activity = activity,
            .classifier = classifier,
            .store = clips,
            .policy = privacy,
            .ledger = ledger,
            .ownWrites = ownWrites,
            .time = time,
            .profiles = profiles,
        },
        configuration(), ThreadPool::shared(),
        CaptureEngine::Options{
            .scheduler = scheduler,
            .installedApps = std::make_shared<InstalledApps>(std::vector{applications.path()}, ""),
        });
};

// The ledger serves as the witness: one entry after the first part means the copy before the start
// was not even recorded as skipped, and still one after the second means our own write left no
// trace either.
TEST_F(CaptureUnderXvfbTest, ACopyBecomesOneClipButNotTheCopyBeforeStartOrOurOwnWrite)
{
    // The change is already counted when this returns, so the engine meets it as an old state of
    // the selection at its start.
    copyWithXclip("copied before start");
    syncWait(engine->start());

    copyWithXclip("copied under X");
    // The row is committed before the engine records the capture.
    ASSERT_TRUE(eventually([&] { return !ledgerEntries().empty(); }));
    // The wait above is on the ledger, which is written after the row, so the history can be read
    // once here without another wait.
    const std::vector<ClipSummary> stored = history();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].previewText, "copied under X");

    // The stored hash is that of what the selection serves.
    const PasteboardSnapshot served = syncWait(pasteboard->read(configuration().readPolicy));
    // The hash is read straight from the row, with the clip's ID bound as raw bytes, and compared
    // with one computed from a fresh read of the selection. xclip still serves the text, and both
    // reads follow the same policy.
    const std::vector<std::uint8_t> storedHash = library.read([&](Connection& connection) {
        Statement row = connection.query("SELECT content_hash FROM clip WHERE uuid = ?", stored[0].id.uuid().bytes());
        row.step();
        return row.blob(0);
    });
    EXPECT_EQ(Digest(storedHash), ContentHashing::contentHash(served));
    const std::vector<LedgerEntry> entries = ledgerEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, LedgerEntry::Kind::captured);
    EXPECT_EQ(entries[0].clip, stored[0].id);
    EXPECT_EQ(entries[0].appBundleID, editor.bundleID);

    // Our own write, marked and registered as the paste service does it.
    library.time.advance(Duration::seconds(1));
    // The payload is one item with one representation, whose four bytes spell "ours".
    const PasteboardPayload payload{{{{{"public.utf8-plain-text", {'o', 'u', 'r', 's'}}}}}};
    // The write carries the standard marker, and its result goes into the registry the engine
    // consults.
    ownWrites->record(syncWait(pasteboard->write(payload, OwnWriteMarker::standard)));
    // Without this wait the two counts below would prove nothing: they would also hold if the
    // engine had not yet looked at the write.
    waitUntilSeen();
    EXPECT_EQ(history().size(), 1u);
    EXPECT_EQ(ledgerEntries().size(), 1u);
}

// Minutes without input put the poll on its idle cadence, here an hour long: every copy is still
// taken at once, on its own change notice.
TEST_F(CaptureUnderXvfbTest, AfterMinutesWithoutInputEachCopyIsTakenOnItsNotice)
{
    // Three minutes without input are reported before the engine starts, so its first choice of
    // cadence already sees an idle user.
    activity->setReadings({.idleSeconds = 180});
    CaptureConfiguration away = configuration();
    // An idle poll is an hour away while eventually() gives up after 60 seconds, so a copy that
    // arrives in time must have been taken on its notice and not by the timer.
    away.cadence.idle = Duration::seconds(3600);
    syncWait(engine->update(away));
    syncWait(engine->start());
    // Each text is different and is waited for before the next copy, so no copy is replaced on the
    // selection before it was read, and a missed notice is reported with its own number.
    for (int copy = 0; copy < 20; ++copy) {
        library.time.advance(Duration::seconds(1));
        const std::string text = "copied after a while away " + std::to_string(copy);
        copyWithXclip(text);
        ASSERT_TRUE(eventually([&] { return hasClipWithText(text); })) << text;
    }
    // Exactly 20 rules out a copy taken twice, which the check by text inside the loop would not
    // notice.
    EXPECT_EQ(history().size(), 20u);
}

TEST_F(CaptureUnderXvfbTest, TransientCopiesAndCopiesWhilePausedAreSkipped)
{
    syncWait(engine->start());
    library.time.advance(Duration::seconds(1));
    // The marker type is itself the only target offered, so the type alone must cause the skip.
    copyWithXclip("one-off", "org.nspasteboard.TransientType");
    ASSERT_TRUE(eventually([&] { return ledgerCount(LedgerEntry::Kind::skippedTransient) == 1; }));

    // The pause is given no end time; it lasts until the resume below, however the clock moves.
    syncWait(privacy->pause(std::nullopt));
    copyWithXclip("while paused");
    ASSERT_TRUE(eventually([&] { return ledgerCount(LedgerEntry::Kind::skippedPaused) == 1; }));
    EXPECT_TRUE(history().empty());

    // The text copied during the pause is not caught up on after the resume: only the next copy is
    // stored, which the final count of one shows.
    syncWait(privacy->resume());
    copyWithXclip("after the pause");
    ASSERT_TRUE(eventually([&] { return hasClipWithText("after the pause"); }));
    EXPECT_EQ(history().size(), 1u);
}

// Of a copy that is not kept, its owner is asked for nothing but its targets, round after round:
// while capture is paused, in incognito, when an excluded application owns it, and when it is a
// password manager's concealed copy and concealed copies are kept for no time. Another owner's
// concealed copy has its text asked with the targets, since the owner may be gone a round trip
// later, and let go of unread: nothing of it is kept. After a resume the next copy is read and kept.
TEST_F(CaptureUnderXvfbTest, OnlyTheTargetsAreAskedOfAnOwnerWhoseCopyIsNotKept)
{
    // Whether an owner is asked for too much can depend on timing, so each case is repeated with a
    // new owner and a new log every time.
    constexpr int rounds = 20;
    const AppIdentity vault{"org.example.Vault", "Vault"};
    const AppIdentity passwordManager{"org.keepassxc.KeePassXC", "KeePassXC"};
    // Only the vault gets a profile that excludes it. It is saved before the controller starts,
    // through the repository both services share.
    syncWait(profiles->saveProfile(AppProfile{.bundleID = vault.bundleID, .captureExcluded = true}));
    CaptureConfiguration keptForNoTime = configuration();
    // Only the keep time is set to zero; storing concealed copies stays switched on, so the empty
    // history at the end is due to the keep time.
    keptForNoTime.keepConcealedInMemory = Duration::zero();
    syncWait(engine->update(keptForNoTime));
    syncWait(privacy->start());
    syncWait(engine->start());
    // A case puts the system in its state with begin and must undo it with end, since the cases
    // run one after another on the same engine and the last step expects a normal capture.
    struct Case {
        std::string name;
        std::function<void()> begin;
        std::function<void()> end;
        std::vector<std::string> targets;
        LedgerEntry::Kind recorded;
        bool textAskedWithTargets = false;
    };
    // Both a text and an image are on offer, so a request for either one would show up in the
    // owner's log.
    const std::vector<std::string> text{"UTF8_STRING=a picture of text", "image/png=not a picture"};
    const std::vector<Case> cases{
        {"paused", [&] { syncWait(privacy->pause(std::nullopt)); }, [&] { syncWait(privacy->resume()); }, text,
         LedgerEntry::Kind::skippedPaused},
        {"incognito", [&] { syncWait(privacy->setIncognito(true)); }, [&] { syncWait(privacy->setIncognito(false)); }, text,
         LedgerEntry::Kind::skippedPaused},
        // The owner's window says nothing of its program, so the application in front owns it.
        {"owned by an excluded application",
         [&] {
             // The switch happens before the copy, because the owner is judged by the application
             // in front.
             frontmost->activate(RunningAppHandle{102, vault});
         },
         [&] {
             frontmost->activate(RunningAppHandle{101, editor});
         },
         text, LedgerEntry::Kind::skippedExcludedApp},
        {"a password manager's, concealed and kept for no time",
         [&] {
             // The hint target marks the copy as concealed, and the password manager in front sets
             // this case apart from the last one, where the editor is in front and the text may be
             // requested.
             frontmost->activate(RunningAppHandle{103, passwordManager});
         },
         [&] {
             frontmost->activate(RunningAppHandle{101, editor});
         },
         {"UTF8_STRING=hunter2", "x-kde-passwordManagerHint=secret"},
         LedgerEntry::Kind::skippedConcealed},
        {"another owner's, concealed and kept for no time",
         [] {},
         [] {},
         {"UTF8_STRING=hunter3", "x-kde-passwordManagerHint=secret"},
         LedgerEntry::Kind::skippedConcealed,
         true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testCase.begin();
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::filesystem::path asked = applications.path() / (testCase.name + std::to_string(round) + ".asked");
            // The count is taken relative to the round's start because cases share kinds: paused
            // and incognito both record skippedPaused, so the second begins at 20 and waits for
            // 21.
            const std::size_t recorded = ledgerCount(testCase.recorded);
            library.time.advance(Duration::seconds(1));
            copyWithOwner(testCase.targets, false, asked);
            ASSERT_TRUE(eventually([&] { return ledgerCount(testCase.recorded) == recorded + 1; }));
            // The log is read only after the ledger entry appeared, when the engine has made its
            // decision about this copy.
            const std::string requests = testing::contentsOf(asked);
            // An empty log would let the loop below pass without checking anything, so the owner
            // must have been asked at least once.
            EXPECT_FALSE(requests.empty());
            std::istringstream lines(requests);
            for (std::string target; std::getline(lines, target);)
                EXPECT_TRUE(target.empty() || target == "TARGETS" || (testCase.textAskedWithTargets && target == "UTF8_STRING"))
                    << requests;
            // This checks both directions: the text must not be requested in the first four cases,
            // and it must be requested in the last one.
            EXPECT_EQ(requests.find("UTF8_STRING") != std::string::npos, testCase.textAskedWithTargets) << requests;
        }
        testCase.end();
    }
    // Five cases of 20 rounds make 100 copies, and none may remain, either in the library or among
    // the concealed captures held in memory.
    EXPECT_TRUE(history().empty());
    EXPECT_TRUE(syncWait(engine->concealedCaptures()).empty());

    // This is the counter-check: a copy that is kept does show UTF8_STRING in the log, so its
    // absence above means it was not asked for and not that the log misses it.
    const std::filesystem::path asked = applications.path() / "after.asked";
    library.time.advance(Duration::seconds(1));
    copyWithOwner({"UTF8_STRING=after the resume"}, false, asked);
    ASSERT_TRUE(eventually([&] { return hasClipWithText("after the resume"); }));
    EXPECT_NE(testing::contentsOf(asked).find("UTF8_STRING\n"), std::string::npos);
    EXPECT_EQ(history().size(), 1u);
}

TEST_F(CaptureUnderXvfbTest, AnImageOverTheCapIsSkippedAndCanBeKeptAfterAll)
{
    // The data is random and no real picture, so the fake classifier is told to call it an image.
    classifier->setDefaultAnswer(Classification{ContentKind::image, {}, Sensitivity::none, std::nullopt, std::nullopt});
    // The collector subscribes before the engine starts, so the notice of the skipped copy cannot
    // be sent before anyone listens.
    testing::StreamCollector<SkippedCopy> skippedCopies(engine->skippedCopies());
    syncWait(engine->start());
    // The image has 20 << 20 = 20971520 bytes, 20 times the cap for one representation but below
    // the 64 MiB total, so it is the single-representation limit that refuses it.
    const std::string image = testing::randomBytes(20 << 20, 7);
    copyWithXclip(image, "image/png");
    ASSERT_TRUE(eventually([&] { return !ledgerEntries().empty(); }));

    const std::vector<SkippedCopy> skipped = skippedCopies.waitFor(1);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].kind, ContentKind::image);
    // The notice gives the full size of the copy and not just the part that fits under the cap, so
    // a user can be told what was left out.
    EXPECT_EQ(skipped[0].byteSize, 20 << 20);
    EXPECT_EQ(skipped[0].limit, 1 << 20);
    EXPECT_FALSE(skipped[0].wasPartlySaved);
    const std::vector<LedgerEntry> entries = ledgerEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, LedgerEntry::Kind::skippedTooLarge);
    EXPECT_EQ(entries[0].detail, "bytes:20971520 limit:1048576");
    EXPECT_TRUE(history().empty());

    // The ID from the notice is enough to keep the copy, and the 1 MiB cap is not applied to this
    // explicit request: the whole 20 MiB are stored.
    const std::optional<IngestResult> kept = syncWait(engine->keepSkippedCopy(skipped[0].id));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->summary.byteSize, 20 << 20);
    const ClipDetail detail = *syncWait(clips->detail(kept->summary.id));
    ASSERT_EQ(detail.representations.size(), 1u);
    const std::vector<std::uint8_t> data = syncWait(clips->representationData(detail.representations[0]));
    // The comparison is wrapped in EXPECT_TRUE because EXPECT_EQ would print both 20 MiB strings
    // on a failure.
    EXPECT_TRUE(std::string(data.begin(), data.end()) == image);
}

// The limit a copy meets is the one it is given, here above the 64 MiB a representation was once
// held to whatever the setting said: nothing between the selection and the library caps it lower.
TEST_F(CaptureUnderXvfbTest, ATextUpToTheLimitIsKeptWholeAndOneByteMoreIsRefusedWithTheHistoryKept)
{
    // 64 MiB are 67108864 bytes, so this limit lies 2891136 bytes above it and a leftover cap of
    // that size would make the test fail.
    constexpr std::int64_t limit = 70'000'000;
    CaptureConfiguration large = configuration();
    // Both limits have to rise. The total from configuration() is 64 MiB and would refuse the text
    // even with the other limit raised.
    large.readPolicy.maxBytesPerRepresentation = limit;
    large.readPolicy.maxBytesTotal = limit;
    syncWait(engine->update(large));
    testing::StreamCollector<SkippedCopy> skippedCopies(engine->skippedCopies());
    syncWait(engine->start());

    // The filler is four bytes short and " end" fills it up to exactly 70000000 bytes. The
    // distinct tail makes a text cut or damaged at its end differ from the original.
    const std::string atTheLimit = std::string(limit - 4, 'k') + " end";
    copyWithXclip(atTheLimit);
    ASSERT_TRUE(eventually([&] { return history().size() == 1; }));
    const ClipSummary kept = history()[0];
    EXPECT_EQ(kept.byteSize, limit);

    library.time.advance(Duration::seconds(1));
    // One byte over the limit must be refused as a whole; a different filler letter keeps it from
    // being taken for the first text.
    copyWithXclip(std::string(limit + 1, 'r'));
    const std::vector<SkippedCopy> skipped = skippedCopies.waitFor(1);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].byteSize, limit + 1);
    EXPECT_EQ(skipped[0].limit, limit);
    EXPECT_EQ(ledgerCount(LedgerEntry::Kind::skippedTooLarge), 1u);
    const std::vector<LedgerEntry> entries = ledgerEntries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const LedgerEntry& entry) {
        return entry.kind == LedgerEntry::Kind::skippedTooLarge && entry.detail == "bytes:70000001 limit:70000000";
    }));

    const std::vector<ClipSummary> after = history();
    ASSERT_EQ(after.size(), 1u);
    // The same ID shows that the refused copy neither replaced the stored clip nor led to a new
    // one.
    EXPECT_EQ(after[0].id, kept.id);
    const ClipDetail detail = *syncWait(clips->detail(kept.id));
    ASSERT_EQ(detail.representations.size(), 1u);
    const std::vector<std::uint8_t> data = syncWait(clips->representationData(detail.representations[0]));
    // On failure only the stored size is printed, which tells a truncated text from an altered one
    // without dumping 70 MB.
    EXPECT_TRUE(std::string(data.begin(), data.end()) == atTheLimit) << data.size() << " bytes stored";
}

TEST_F(CaptureUnderXvfbTest, AConcealedCopyIsHeldInMemoryOrStoredForItsKeepTime)
{
    const std::vector<std::string> passwordManagerCopy{"UTF8_STRING=hunter2", "x-kde-passwordManagerHint=secret"};
    CaptureConfiguration inMemory = configuration();
    // With storing switched off, the same copy is held in memory only; the second half of the test
    // repeats it with storing on.
    inMemory.storeConcealed = false;
    syncWait(engine->update(inMemory));
    syncWait(engine->start());

    copyWithOwner(passwordManagerCopy);
    ASSERT_TRUE(eventually([&] { return ledgerCount(LedgerEntry::Kind::skippedConcealed) == 1; }));
    // The ledger counts the copy as skipped because it did not reach the library, and the detail
    // tells that it is still held in memory.
    EXPECT_EQ(ledgerEntries()[0].detail, "memoryOnly");
    const std::vector<ConcealedCapture> held = syncWait(engine->concealedCaptures());
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].plainText, "hunter2");
    EXPECT_TRUE(history().empty());

    // The running engine takes the new configuration without a restart. The second copy has the
    // same text, but a new owner takes the selection, so it is a new change.
    syncWait(engine->update(configuration()));
    copyWithOwner(passwordManagerCopy);
    ASSERT_TRUE(eventually([&] { return history().size() == 1; }));
    const ClipSummary stored = history()[0];
    EXPECT_EQ(stored.sensitivity, Sensitivity::concealed);
    // The clock has not moved since the copy, so the expiry is exactly the current time plus the
    // 30 seconds set in configuration().
    EXPECT_EQ(stored.expiresAt, library.time.now().advanced(Duration::seconds(30)));

    // The next pass after the keep time deletes it.
    library.time.advance(Duration::seconds(30));
    // The clock stands exactly at the expiry time, so reaching it is enough. The test asks for no
    // deletion itself and only waits for the engine's.
    EXPECT_TRUE(eventually([&] { return history().empty(); }));
}

TEST_F(CaptureUnderXvfbTest, AFailingStoreAndASilentOwnerLoseOnlyTheirOwnCopy)
{
    // The log is captured before the engine starts, because the failed store can be recognised
    // only by its message.
    testing::CapturedLog log;
    syncWait(engine->start());

    library.write([](Connection& connection) {
        // The trigger makes SQLite itself refuse each new clip row, so the real repository and the
        // engine's real error path are exercised.
        connection.execute("CREATE TRIGGER refuse_clips BEFORE INSERT ON clip BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    });
    copyWithXclip("not stored");
    ASSERT_TRUE(eventually([&] {
        const std::vector<std::string> messages = log.messages("capture");
        return std::any_of(messages.begin(), messages.end(),
                           [](const std::string& message) { return message.rfind("Ingest failed: ", 0) == 0; });
    }));
    // A copy that could not be stored leaves no ledger entry at all, which is why the wait above
    // looks at the log instead.
    EXPECT_TRUE(ledgerEntries().empty());
    // Once the trigger is gone the next copy is stored by the same engine, with no restart in
    // between.
    library.write([](Connection& connection) { connection.execute("DROP TRIGGER refuse_clips"); });
    copyWithXclip("stored again");
    ASSERT_TRUE(eventually([&] { return hasClipWithText("stored again"); }));

    CaptureConfiguration impatient = configuration();
    // The silent owner never answers, so the read ends by its timeout alone. Half a second
    // replaces the usual 10 to keep the test short.
    impatient.readPolicy.timeout = Duration::milliseconds(500);
    syncWait(engine->update(impatient));
    copyWithOwner({"UTF8_STRING=never delivered"}, true);
    ASSERT_TRUE(eventually([&] { return ledgerCount(LedgerEntry::Kind::readTimedOut) == 1; }));
    copyWithXclip("after the silent owner");
    ASSERT_TRUE(eventually([&] { return hasClipWithText("after the silent owner"); }));
    // Two clips remain, the ones copied after each failure; neither the refused text nor the
    // undelivered one turns up later.
    EXPECT_EQ(history().size(), 2u);
}

} // namespace
} // namespace tavlo
