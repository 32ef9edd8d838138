// The latency of a paste under a private X server, with the target window already in front and
// focused: from `perform` to the paste keystroke posted, without and with saving the previous
// clipboard (which another client owns before every paste, so it is read each time), and from
// `perform` to the text arriving in a window that pastes as applications do.
//
// The baseline, in the same run, is the least a paste can cost: one marked write of the clipboard
// and one paste keystroke, called directly. Every paste is timed on its own; the counters give the
// median and 95th percentile. The window's request for the clipboard is answered between timed
// pastes, so each one starts from rest.
#include "BenchSupport.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "SystemFakes/FakeAppActivator.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloPaste/PasteService.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "TavloSystem/KeyboardLayoutResolver.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TavloSupport/TimeSource.h"
#include "TestSupport/PastingTestWindow.h"
#include "TestSupport/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace tavlo {
namespace {

const AppIdentity editor{"org.example.Editor", "Editor"};
constexpr int pastesPerRun = 200;

PasteboardPayload textPayload(const std::string& text)
{
    return {{{{{"public.utf8-plain-text", {text.begin(), text.end()}}}}}};
}

// A private X server with a focused window that pastes, and a paste service over it as the
// composition root builds one; the front application is known to be the window's.
struct PasteDesk {
    PasteDesk() { frontmost->activate(RunningAppHandle{101, editor}); }

    // Another client takes the clipboard; returns once the service's pasteboard has seen it.
    void copyElsewhere(const std::string& text)
    {
        const std::int64_t before = syncWait(pasteboard->changeCount());
        syncWait(otherClient.write(textPayload(text), OwnWriteMarker{"org.example.Other.own", "org.example.Other"}));
        while (syncWait(pasteboard->changeCount()) <= before)
            std::this_thread::yield();
    }

    // The window's paste of the text, which must come.
    void awaitPaste(const std::string& text)
    {
        const std::optional<testing::PastingTestWindow::Paste> paste = window.nextPaste();
        if (!paste || paste->content != text)
            throw std::runtime_error("The window did not receive the pasted text");
    }

    bench::ScratchFolder scratch{"paste"};
    testing::XvfbServer server;
    testing::PastingTestWindow window{server.displayName()};
    SystemPasteboard otherClient{std::string(SystemPasteboard::generalName), server.displayName()};
    SystemTimeSource time;
    std::shared_ptr<TavloDatabase> database = TavloDatabase::open(scratch.path() / "Tavlo.sqlite", false);
    std::shared_ptr<SystemPasteboard> pasteboard =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::generalName), server.displayName());
    std::shared_ptr<KeystrokeSynthesizer> synthesizer =
        std::make_shared<KeystrokeSynthesizer>(std::make_shared<KeyboardLayoutResolver>(server.displayName()), server.displayName());
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    std::shared_ptr<PasteService> service = PasteService::make(
        {pasteboard, synthesizer, std::make_shared<testing::FakePermissionChecker>(), std::make_shared<testing::FakeAppActivator>(),
         frontmost, std::make_shared<testing::FakeSystemActivityMonitor>(),
         std::make_shared<ClipRepository>(database, BlobStore(scratch.path() / "Blobs"), time, nullptr),
         std::make_shared<ProfileRepository>(database, time), std::make_shared<OwnWriteRegistry>(),
         std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::primaryName), server.displayName())},
        PasteTiming::default_, std::make_shared<PasteFileMaterializer>(scratch.path() / "Runtime"));
};

// Times `timed(iteration)` once per iteration, after `prepare(iteration)` and before
// `settle(iteration)`, neither of which counts; reports the median and 95th percentile.
template <typename Prepare, typename Timed, typename Settle>
void measure(benchmark::State& state, Prepare prepare, Timed timed, Settle settle)
{
    std::vector<double> milliseconds;
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(iteration);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        timed(iteration);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        state.PauseTiming();
        settle(iteration);
        ++iteration;
        state.ResumeTiming();
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

std::string textOf(int iteration)
{
    return "pasted text " + std::to_string(iteration);
}

PasteRequest requestOf(int iteration, bool restoring)
{
    return PasteRequest{textPayload(textOf(iteration)),
                        std::nullopt,
                        ContentKind::text,
                        PasteShape::plainText,
                        editor,
                        PasteRequest::Mode::direct,
                        restoring,
                        false,
                        false};
}

void BM_BaselineWriteAndPasteKey(benchmark::State& state)
{
    PasteDesk desk;
    measure(
        state, [](int) {},
        [&](int iteration) {
            syncWait(desk.pasteboard->write(textPayload(textOf(iteration)), OwnWriteMarker::standard));
            syncWait(desk.synthesizer->pasteShortcut());
        },
        [&](int iteration) { desk.awaitPaste(textOf(iteration)); });
}

void BM_PerformToPasteKey(benchmark::State& state)
{
    PasteDesk desk;
    const bool restoring = state.range(0) != 0;
    measure(
        state, [&](int iteration) { desk.copyElsewhere("copied elsewhere " + std::to_string(iteration)); },
        [&](int iteration) { syncWait(desk.service->perform(requestOf(iteration, restoring))); },
        [&](int iteration) { desk.awaitPaste(textOf(iteration)); });
}

void BM_PerformToTextInWindow(benchmark::State& state)
{
    PasteDesk desk;
    measure(
        state, [](int) {},
        [&](int iteration) {
            syncWait(desk.service->perform(requestOf(iteration, false)));
            desk.awaitPaste(textOf(iteration));
        },
        [](int) {});
}

BENCHMARK(BM_BaselineWriteAndPasteKey)->Iterations(pastesPerRun)->UseRealTime();
BENCHMARK(BM_PerformToPasteKey)->ArgName("restoring")->Arg(0)->Arg(1)->Iterations(pastesPerRun)->UseRealTime();
BENCHMARK(BM_PerformToTextInWindow)->Iterations(pastesPerRun)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
