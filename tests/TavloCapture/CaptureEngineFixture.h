// What the capture engine's headless tests share: an engine over a real clip repository in a
// temporary library, fakes of the pasteboard, the front application and its window, system
// activity, the classifier (a table of answers), the capture policy and the profiles, a ledger
// that records, a poll timer the test fires, and the library's hand-set wall clock. The engine
// runs on a ManualExecutor; the repository's writes come back from its own threads.
#pragma once

#include "DomainFakes/FakeClassifier.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeProfileStore.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePasteboard.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "SystemFakes/FakeWindowContextProvider.h"
#include "TavloCapture/CaptureEngine.h"
#include "TavloCapture/CaptureTesting.h"
#include "TavloCapture/ManualPollScheduler.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tavlo::testing {

inline const AppIdentity editor{"org.example.Editor", "Editor"};
inline constexpr std::int32_t editorPID = 101;
// An application installed under the test's applications folder, which copies in the background.
inline const AppIdentity helper{"org.example.Helper", "Helper"};

inline constexpr std::string_view plainText = "public.utf8-plain-text";

inline PasteboardItemSnapshot textItem(std::string_view text)
{
    return {{representation(std::string(plainText), text)}};
}

// One item of the given representations, each a type and its data.
inline PasteboardItemSnapshot itemOf(std::vector<std::pair<std::string, std::string>> representations)
{
    PasteboardItemSnapshot item;
    for (auto& [type, data] : representations)
        item.representations.push_back(representation(std::move(type), data));
    return item;
}

inline Classification classifiedAs(ContentKind kind, Sensitivity sensitivity = Sensitivity::none,
                                   std::optional<Duration> expiresAfter = std::nullopt)
{
    return Classification{kind, {}, sensitivity, std::nullopt, expiresAfter};
}

// The capture log's errors since the log was captured, oldest first.
inline std::vector<std::string> captureErrors(const CapturedLog& log)
{
    std::vector<std::string> messages;
    for (const LogEntry& entry : log.entries("capture")) {
        if (entry.level == LogLevel::error)
            messages.push_back(entry.message);
    }
    return messages;
}

// Its members are public, so the arrangements of table rows can reach them.
class CaptureEngineTest : public ::testing::Test {
public:
    static constexpr Timestamp startTime = LibraryFixture::startTime;

    CaptureEngineTest()
    {
        frontmost->activate(RunningAppHandle{editorPID, editor});
        std::filesystem::create_directories(applications.path());
        std::ofstream(applications.path() / "org.example.Helper.desktop") << "[Desktop Entry]\nName=Helper\n";
    }

    ~CaptureEngineTest() override
    {
        engine.reset();
        settle();
    }

    // 1 MB per representation, 4 MB per copy, reads time out after 2 s; every other switch as the
    // configuration's own defaults have it, concealed copies not kept.
    static CaptureConfiguration defaultConfiguration()
    {
        return CaptureConfiguration{.readPolicy = ReadPolicy{1 << 20, 4 << 20, {}, Duration::seconds(2)}};
    }

    std::shared_ptr<CaptureEngine> makeEngine(CaptureConfiguration configuration)
    {
        return CaptureEngine::make(
            CaptureEngine::Services{
                .pasteboard = pasteboard,
                .frontmost = frontmost,
                .windowContext = windows,
                .activity = activity,
                .classifier = classifier,
                .store = clips,
                .policy = policy,
                .ledger = ledger,
                .ownWrites = ownWrites,
                .time = time,
                .profiles = profiles,
            },
            std::move(configuration), executor,
            CaptureEngine::Options{
                .scheduler = scheduler,
                .installedApps = std::make_shared<InstalledApps>(std::vector{applications.path()}, ""),
            });
    }

    template <typename T> T run(Task<T> task) { return runToEnd(executor, std::move(task)); }

    // A new configuration, changed by `change`, for the engine.
    void configure(const std::function<void(CaptureConfiguration&)>& change)
    {
        CaptureConfiguration configuration = defaultConfiguration();
        change(configuration);
        run(engine->update(std::move(configuration)));
    }

    void start() { run(engine->start()); }
    // The poll timer fires once, and the pass it ran or joined ends.
    void poll()
    {
        run(scheduler->fire());
        settle();
    }
    // Another application copies the items and the timer fires.
    void copy(std::vector<PasteboardItemSnapshot> items)
    {
        pasteboard->copy(std::move(items));
        poll();
    }
    // Delivers a system activity event and lets the engine act on it.
    void send(SystemActivityEvent event)
    {
        activity->send(event);
        settle();
    }

    // Runs the engine's work, and what comes back from the library's threads, until `done` holds;
    // false when it does not within ten seconds.
    bool settleUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            executor.runUntilIdle();
            library.settle();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
    }
    void settle()
    {
        settleUntil([this] { return executor.pendingCount() == 0; });
    }

    std::vector<ClipSummary> history() { return syncWait(clips->recentSummaries(1000)); }
    std::vector<std::string> historyTexts()
    {
        std::vector<std::string> texts;
        for (const ClipSummary& summary : history())
            texts.push_back(summary.previewText);
        return texts;
    }
    bool isLive(const ClipID& clip) { return !syncWait(clips->summaries({clip})).empty(); }
    std::optional<ClipDetail> detail(const ClipID& clip) { return syncWait(clips->detail(clip)); }

    // Kinds and details of the ledger's entries, in order, as "kind" or "kind detail".
    std::vector<std::string> ledgerLines() const
    {
        std::vector<std::string> lines;
        for (const LedgerEntry& entry : ledger->appended())
            lines.push_back(std::string(rawValue(entry.kind)) + (entry.detail ? " " + *entry.detail : ""));
        return lines;
    }

    void putOnPinboard(const ClipID& clip)
    {
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO pinboard (uuid, name, sort_order, created_at, modified_at)"
                               " VALUES (?, 'Board', 1, 0, 0)",
                               UUID::random().bytes());
            connection.execute("INSERT INTO pinboard_clip (pinboard_id, clip_id, sort_order, added_at, modified_at)"
                               " SELECT last_insert_rowid(), id, 1, 0, 0 FROM clip WHERE uuid = ?",
                               clip.uuid().bytes());
        });
    }

    LibraryFixture library;
    TemporaryDirectory applications;
    ManualExecutor executor;
    std::shared_ptr<FakePasteboard> pasteboard = std::make_shared<FakePasteboard>();
    std::shared_ptr<FakeFrontmostAppTracker> frontmost = std::make_shared<FakeFrontmostAppTracker>();
    std::shared_ptr<FakeWindowContextProvider> windows = std::make_shared<FakeWindowContextProvider>();
    std::shared_ptr<FakeSystemActivityMonitor> activity = std::make_shared<FakeSystemActivityMonitor>();
    std::shared_ptr<FakeClassifier> classifier = std::make_shared<FakeClassifier>();
    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    std::shared_ptr<FakePrivacyController> policy = std::make_shared<FakePrivacyController>();
    std::shared_ptr<FakeLedgerStore> ledger = std::make_shared<FakeLedgerStore>();
    std::shared_ptr<OwnWriteRegistry> ownWrites = std::make_shared<OwnWriteRegistry>();
    // The library's own clock, which the fixture keeps alive past the engine.
    std::shared_ptr<ManualTimeSource> time = std::shared_ptr<ManualTimeSource>(std::shared_ptr<void>(), &library.time);
    std::shared_ptr<FakeProfileStore> profiles = std::make_shared<FakeProfileStore>();
    std::shared_ptr<ManualPollScheduler> scheduler = std::make_shared<ManualPollScheduler>();
    std::shared_ptr<CaptureEngine> engine = makeEngine(defaultConfiguration());
};

} // namespace tavlo::testing
