// A paste service for one test: the system adapters are the fakes of SystemFakes, the clip and
// profile stores the real repositories over a temporary library, and everything the service does
// runs on the library's manual executor and waits on its virtual clock.
//
// The repositories answer from their own threads, so driving the executor means running its jobs
// and, while none is queued, waiting for those threads to queue the next; time moves only when a
// test moves it (`advance`, or `timeUntil`, which moves it in small steps until something happens).
#pragma once

#include "DomainFakes/SampleApps.h"
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "SystemFakes/FakeAppActivator.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "SystemFakes/FakePasteboard.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloDomain/PasteError.h"
#include "TavloPaste/PasteService.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <thread>
#include <variant>

namespace tavlo::testing {

inline const RunningAppHandle editorProcess{101, apps::editor};
inline const RunningAppHandle browserProcess{202, apps::browser};

inline PasteboardPayload textPayload(std::string_view text)
{
    return {{{{{std::string(plainTextType), bytes(text)}}}}};
}

inline std::string textOf(const PasteboardPayload& payload)
{
    const SharedBytes& data = payload.items.at(0).representations.at(0).data;
    return {data.begin(), data.end()};
}

// A direct paste of the text into the editor, restoring nothing.
inline PasteRequest requestFor(std::string_view text, std::optional<ClipID> clip = std::nullopt)
{
    return PasteRequest{
        textPayload(text), clip, ContentKind::text, PasteShape::plainText, apps::editor, PasteRequest::Mode::direct, false, false, false};
}

// A task started on the executor whose end the test can wait for.
template <typename T> class Started {
public:
    bool isDone() const { return done_->load(); }
    void cancel() { handle_.cancel(); }
    // Its value, or its error thrown.
    T value() const
    {
        EXPECT_TRUE(isDone());
        if (*failure_)
            std::rethrow_exception(*failure_);
        if constexpr (!std::is_void_v<T>)
            return **value_;
    }
    // The case of the PasteError it ended with; none when it did not end with one.
    std::optional<PasteError::Case> pasteError() const
    {
        try {
            value();
        } catch (const PasteError& error) {
            return error.errorCase();
        } catch (...) {
        }
        return std::nullopt;
    }
    bool wasCancelled() const
    {
        try {
            value();
        } catch (const CancellationError&) {
            return true;
        } catch (...) {
        }
        return false;
    }

    static Started start(Executor& executor, Task<T> task)
    {
        Started started;
        started.handle_ = spawn(executor, capture(std::move(task), started.value_, started.failure_, started.done_));
        return started;
    }

private:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    static Task<void> capture(Task<T> task, std::shared_ptr<std::optional<Stored>> value, std::shared_ptr<std::exception_ptr> failure,
                              std::shared_ptr<std::atomic<bool>> done)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                value->emplace();
            } else {
                value->emplace(co_await task);
            }
        } catch (...) {
            *failure = std::current_exception();
        }
        done->store(true);
    }

    std::shared_ptr<std::optional<Stored>> value_ = std::make_shared<std::optional<Stored>>();
    std::shared_ptr<std::exception_ptr> failure_ = std::make_shared<std::exception_ptr>();
    std::shared_ptr<std::atomic<bool>> done_ = std::make_shared<std::atomic<bool>>(false);
    TaskHandle handle_;
};

class PasteServiceTest : public ::testing::Test {
protected:
    static constexpr Duration step = Duration::milliseconds(10);

    PasteServiceTest()
    {
        frontmost->activate(editorProcess);
        // The relevance sidecar follows nothing here: its flush waits half a minute on the clock
        // that these tests move only while the paste itself waits.
        library.database->relevanceIndex()->stop();
    }

    ~PasteServiceTest() override
    {
        service.reset();
        library.executor.runUntilIdle();
    }

    // The service, made at first use so a test can set the timing before.
    PasteService& paster()
    {
        if (!service)
            service = PasteService::make(
                {pasteboard, synthesizer, permissions, activator, frontmost, activity, clips, profiles, ownWrites, primarySelection},
                timing, files, library.clock, library.executor);
        return *service;
    }

    template <typename T> Started<T> start(Task<T> task) { return Started<T>::start(library.executor, std::move(task)); }

    // Runs the executor until the condition holds, waiting for the library's threads where needed.
    void driveUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (library.executor.runOne())
                continue;
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the service stopped short of what the test waits for (" << writeCount() << " writes, " << keystrokes()
                              << " keystrokes, " << library.clock.pendingTimerCount() << " timers)";
                return;
            }
            std::this_thread::yield();
        }
    }

    template <typename T> T run(Task<T> task)
    {
        Started<T> started = start(std::move(task));
        driveUntil([&] { return started.isDone(); });
        return started.value();
    }
    PasteOutcome perform(PasteRequest request) { return run(paster().perform(std::move(request))); }
    // The same, moving the clock through the waits of the paste (after an activation, before the
    // keystroke); only for tests with no restore pending, which the clock would fire early.
    PasteOutcome performThroughWaits(PasteRequest request)
    {
        Started<PasteOutcome> started = start(paster().perform(std::move(request)));
        timeUntil([&] { return started.isDone(); });
        return started.value();
    }

    // How much virtual time passes, in steps of 10 ms, until the condition holds: the clock moves
    // only while the service has nothing left to do but wait on it.
    Duration timeUntil(const std::function<bool()>& condition)
    {
        Duration waited;
        for (;;) {
            driveUntil([&] { return condition() || library.clock.pendingTimerCount() > 0; });
            if (condition() || waited > Duration::seconds(5))
                return waited;
            library.clock.advance(step, library.executor);
            waited += step;
        }
    }
    void advance(Duration span) { library.clock.advance(span, library.executor); }

    // A clip as capture stores it. The full-text merger's wait for quiet that the ingest starts is
    // let run out, so that the timers a test counts are the paste's own.
    ClipID storedClip(const std::string& text, Sensitivity sensitivity = Sensitivity::none)
    {
        const ClipID clip = syncWait(clips->ingest(textCopy(text, ContentKind::text, sensitivity))).summary.id;
        library.advance(FullTextMerger::idleDelay);
        return clip;
    }
    // The newest event of the clip's history.
    ClipEvent lastEvent(const ClipID& clip)
    {
        const std::optional<ClipDetail> detail = syncWait(clips->detail(clip));
        EXPECT_TRUE(detail && !detail->history.empty());
        return detail->history.front();
    }
    // The paste category's lines, its signposts aside.
    std::vector<std::string> logged() const
    {
        std::vector<std::string> lines;
        for (const LogEntry& entry : log.entries("paste")) {
            if (!entry.signpost)
                lines.push_back(entry.message);
        }
        return lines;
    }
    std::size_t keystrokes() const { return synthesizer->requests().size(); }
    std::size_t writeCount() const { return pasteboard->writes().size(); }

    CapturedLog log;
    LibraryFixture library;
    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    std::shared_ptr<ProfileRepository> profiles = std::make_shared<ProfileRepository>(library.database, library.time);
    std::shared_ptr<FakePasteboard> pasteboard = std::make_shared<FakePasteboard>();
    std::shared_ptr<FakePasteboard> primarySelection = std::make_shared<FakePasteboard>();
    std::shared_ptr<FakeKeystrokeSynthesizer> synthesizer = std::make_shared<FakeKeystrokeSynthesizer>();
    std::shared_ptr<FakePermissionChecker> permissions = std::make_shared<FakePermissionChecker>();
    std::shared_ptr<FakeAppActivator> activator = std::make_shared<FakeAppActivator>();
    std::shared_ptr<FakeFrontmostAppTracker> frontmost = std::make_shared<FakeFrontmostAppTracker>();
    std::shared_ptr<FakeSystemActivityMonitor> activity = std::make_shared<FakeSystemActivityMonitor>();
    std::shared_ptr<OwnWriteRegistry> ownWrites = std::make_shared<OwnWriteRegistry>();
    TemporaryDirectory runtime;
    std::shared_ptr<PasteFileMaterializer> files = std::make_shared<PasteFileMaterializer>(
        runtime.path(), PasteFileMaterializer::defaultRetention, std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &library.time),
        library.executor);
    PasteTiming timing = PasteTiming::default_;
    std::shared_ptr<PasteService> service;
};

} // namespace tavlo::testing
