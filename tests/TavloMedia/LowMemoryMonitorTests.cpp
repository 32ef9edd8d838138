// Memory pressure from low-memory-monitor, played by python-dbusmock on a private bus: every
// warning reaches the observers, and the thumbnail service lets go of its cache.
#include "MediaFixtures/InProcessMediaWork.h"
#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Desktop/DBusConnection.h"
#include "TavloMedia/LowMemoryMonitor.h"
#include "TavloMedia/ThumbnailFiles.h"
#include "TavloMedia/ThumbnailFileStore.h"
#include "TavloMedia/ThumbnailService.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavlo {
namespace {

using namespace testing;

// Limits how long the driver waits for the mock to answer a call.
const Duration callTimeout = Duration::seconds(5);

// Plays the system service on a private bus. The driver has a connection of its own, separate from
// the one the monitor opens from the same address, so each warning really travels over the bus.
class LowMemoryMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.startMockTemplate("low_memory_monitor", "org.freedesktop.LowMemoryMonitor");
        driver = DBusConnection::open(session.address());
    }

    void emitWarning(std::uint8_t level)
    {
        // EmitWarning belongs to the mock's own interface and makes it send the signal the real
        // service would send. The level has to go as a D-Bus byte, since the type is part of the
        // message.
        driver->call({"org.freedesktop.LowMemoryMonitor",
                      "/org/freedesktop/LowMemoryMonitor",
                      "org.freedesktop.DBus.Mock",
                      "EmitWarning",
                      {DBusValue::unsignedInteger(DBusValue::Type::byte, level)}},
                     callTimeout);
    }

    // Declared before the driver, so the connection is closed before the bus goes away.
    DBusSession session;
    std::unique_ptr<DBusConnection> driver;
};

TEST_F(LowMemoryMonitorTest, EveryLevelOfWarningIsANotice)
{
    // These three are declared before the subscription and so outlive it, as its handler refers to
    // them.
    std::mutex mutex;
    std::condition_variable changed;
    int notices = 0;
    LowMemoryMonitor monitor(session.address());
    Subscription subscription = monitor.observe([&] {
        std::lock_guard lock(mutex);
        ++notices;
        changed.notify_all();
    });
    // A signal sent before the subscription reached the bus would be lost: the first one is
    // repeated until it arrives.
    std::unique_lock lock(mutex);
    for (int attempt = 0; attempt < 60 && notices == 0; ++attempt) {
        // The handler takes this mutex too, so it is released while the warning is sent.
        lock.unlock();
        emitWarning(50);
        lock.lock();
        changed.wait_for(lock, std::chrono::seconds(1), [&] { return notices > 0; });
    }
    ASSERT_GT(notices, 0);
    // Repeats from the loop above may still be on their way and raise the count later, which is
    // why the last check asks for at least two more and not exactly two.
    const int before = notices;
    lock.unlock();
    emitWarning(100);
    emitWarning(255);
    lock.lock();
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return notices >= before + 2; }));
}

TEST_F(LowMemoryMonitorTest, AWarningEmptiesTheThumbnailCache)
{
    const TemporaryDirectory root;
    // Work on these executors runs only when the test lets it, so the test decides when the
    // service makes progress.
    ManualExecutor caller;
    ManualExecutor work;
    const std::shared_ptr<MediaDecoding> decoding = inProcessDecoding(work);
    // Puts a stored file in place, so that the first request has something to load into the cache.
    ThumbnailFileStore(root.path(), decoding).write(heicFile(solidBitmap(16, 16, Colour{1, 2, 3})), "ab12", ThumbnailSize::row);
    const auto service = ThumbnailService::make(
        root.path(), ThumbnailService::standardMemoryBudget,
        ThumbnailService::Options{std::make_shared<LowMemoryMonitor>(session.address()), {}, decoding}, caller, work);
    // Drives a task to its end by running both executors in turn. A task may pass from one to the
    // other, so running only one could leave it waiting forever.
    const auto run = [&](auto task) {
        Pending pending(caller, std::move(task));
        while (!pending.hasEnded()) {
            caller.runUntilIdle();
            work.runUntilIdle();
        }
        return pending.result();
    };
    run(service->thumbnail("ab12", ThumbnailSize::row));
    // Without a filled cache to begin with, the empty one at the end would prove nothing.
    ASSERT_EQ(run(service->statistics()).cachedImages, 1u);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A warning sent before the monitor has subscribed is lost, so it is repeated until the cache
    // is empty or a minute has passed.
    while (run(service->statistics()).cachedImages != 0 && std::chrono::steady_clock::now() < deadline) {
        emitWarning(50);
        // The signal arrives in its own time. This gives it a short chance to post work to the
        // caller, which the next statistics request then runs.
        for (int spin = 0; spin < 1000 && caller.pendingCount() == 0; ++spin)
            std::this_thread::yield();
    }
    // Asked once more, so that running out of time shows up as a failure.
    EXPECT_EQ(run(service->statistics()).cachedImages, 0u);
}

} // namespace
} // namespace tavlo
