// The latency of paste-key interception under a private X server, for each strategy: from a
// Ctrl+V another client types (raw XTEST on a connection of the benchmark's own, so nothing marks
// it as ours) to the synthesised Ctrl+V posted, with a handler that gives a queue entry at once.
// The path includes the grab's answer, the hop to the driver's executor, the clipboard write and
// the post. The target is a 95th percentile of 30 ms.
//
// The baseline, in the same run, is a direct paste keystroke with no interception: the least the
// post itself costs. Every press is timed on its own; between presses the window's paste is
// answered, the driver's pause after each post runs out and the notes of our own strokes expire,
// so each press starts from rest.
#include "BenchSupport.h"

#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/X11KeyGrabber.h"
#include "Platform/Desktop/XkbKeyCodes.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloHotkeys/PasteInterceptionStrategy.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "TavloSystem/FrontmostAppTracker.h"
#include "TavloSystem/KeyboardLayoutResolver.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/PastingTestWindow.h"
#include "TestSupport/XvfbServer.h"

#include <benchmark/benchmark.h>
#include <xcb/xtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tavlo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int pressesPerRun = 200;

// Marks the moment each paste keystroke has been posted.
class TimedSynthesizer final : public KeystrokeSynthesizing {
public:
    explicit TimedSynthesizer(std::shared_ptr<KeystrokeSynthesizing> inner) : inner_(std::move(inner)) { }

    Task<void> pasteShortcut() override
    {
        co_await inner_->pasteShortcut();
        std::lock_guard lock(mutex_);
        postedAt_ = Clock::now();
        posted_.notify_all();
    }
    Task<void> post(KeyCombo combo) override { return inner_->post(combo); }
    Task<void> type(std::string text) override { return inner_->type(std::move(text)); }

    void reset()
    {
        std::lock_guard lock(mutex_);
        postedAt_.reset();
    }
    Clock::time_point awaitPost()
    {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, std::chrono::seconds(10), [&] { return postedAt_.has_value(); }))
            throw std::runtime_error("The intercepted press was not answered with a paste keystroke");
        return *postedAt_;
    }

private:
    std::shared_ptr<KeystrokeSynthesizing> inner_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::optional<Clock::time_point> postedAt_;
};

// Ctrl+V as another client types it.
class RawKeyboard {
public:
    explicit RawKeyboard(const std::string& displayName) : connection_(displayName) { }

    void typeControlV()
    {
        const auto control = static_cast<std::uint8_t>(XkbKeyCodes::xKeycode(XkbKeyCodes::leftControl));
        const auto v = static_cast<std::uint8_t>(XkbKeyCodes::xKeycode(*XkbKeyCodes::evdevCode(9)));
        for (const auto& [type, keycode] : {std::pair{XCB_KEY_PRESS, control}, std::pair{XCB_KEY_PRESS, v}, std::pair{XCB_KEY_RELEASE, v},
                                            std::pair{XCB_KEY_RELEASE, control}})
            xcb_test_fake_input(connection_.raw(), type, keycode, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        connection_.flush();
    }

private:
    X11Connection connection_;
};

Task<std::optional<PasteboardPayload>> queueEntry()
{
    co_return PasteboardPayload{{{{{"public.utf8-plain-text", {'q', 'u', 'e', 'u', 'e', 'd'}}}}}};
}

struct InterceptionDesk {
    explicit InterceptionDesk(std::optional<PasteInterceptionStrategy> strategy)
    {
        if (!strategy)
            return;
        FrontmostAppTracker::Options front;
        front.displayName = server.displayName();
        const auto keystrokes = std::make_shared<PasteKeystrokePoster>(
            PasteKeystrokePoster::Services{synthesizer, std::make_shared<FrontmostAppTracker>(std::move(front)), pasteboard, primary});
        interceptor = makeInterceptor(*strategy, center, keystrokes, pasteboard,
                                      InterceptionPlace{main, ThreadPool::shared(), SystemContinuousClock::shared(), server.displayName()});
        syncWait(interceptor->activate([] { return queueEntry(); }));
    }
    ~InterceptionDesk()
    {
        if (interceptor)
            syncWait(interceptor->deactivate());
    }

    // The window's paste, which must come; then the driver's pause after the post runs out, and
    // the notes of the strokes we posted expire.
    void settle()
    {
        if (!window.nextPaste())
            throw std::runtime_error("The window did not paste");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        timed->reset();
    }

    testing::XvfbServer server;
    testing::PastingTestWindow window{server.displayName()};
    RawKeyboard keyboard{server.displayName()};
    SerialExecutor main;
    std::shared_ptr<KeyboardLayoutResolver> layout = std::make_shared<KeyboardLayoutResolver>(server.displayName());
    std::shared_ptr<SystemPasteboard> pasteboard =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::generalName), server.displayName());
    std::shared_ptr<SystemPasteboard> primary =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::primaryName), server.displayName());
    std::shared_ptr<TimedSynthesizer> timed =
        std::make_shared<TimedSynthesizer>(std::make_shared<KeystrokeSynthesizer>(layout, server.displayName()));
    std::shared_ptr<KeystrokeSynthesizing> synthesizer = timed;
    std::shared_ptr<HotkeyDispatcher> dispatcher =
        HotkeyDispatcher::make(std::make_shared<X11KeyGrabber>(server.displayName(), "tavlo-hotkeys"), main, layout);
    HotkeyCenter center{dispatcher, KeyGrabbing::Mode::interception};
    std::shared_ptr<PasteKeyIntercepting> interceptor;
};

void report(benchmark::State& state, std::vector<double> milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

void BM_BaselineDirectPasteKey(benchmark::State& state)
{
    InterceptionDesk desk(std::nullopt);
    syncWait(desk.pasteboard->write(*syncWait(queueEntry()), OwnWriteMarker::standard));
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto begin = Clock::now();
        syncWait(desk.synthesizer->pasteShortcut());
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        state.PauseTiming();
        desk.settle();
        state.ResumeTiming();
    }
    report(state, std::move(milliseconds));
}

void BM_InterceptedPressToPasteKey(benchmark::State& state)
{
    const auto strategy = static_cast<PasteInterceptionStrategy>(state.range(0));
    state.SetLabel(std::string(rawValue(strategy)));
    InterceptionDesk desk(strategy);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto begin = Clock::now();
        desk.keyboard.typeControlV();
        const Clock::time_point posted = desk.timed->awaitPost();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(posted - begin).count());
        state.PauseTiming();
        desk.settle();
        state.ResumeTiming();
    }
    report(state, std::move(milliseconds));
}

BENCHMARK(BM_BaselineDirectPasteKey)->Iterations(pressesPerRun)->UseRealTime();
BENCHMARK(BM_InterceptedPressToPasteKey)
    ->ArgName("strategy")
    ->Arg(static_cast<int>(PasteInterceptionStrategy::hotkeyGrab))
    ->Arg(static_cast<int>(PasteInterceptionStrategy::eventTap))
    ->Iterations(pressesPerRun)
    ->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
