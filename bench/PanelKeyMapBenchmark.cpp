// One key press of the panel from the view layer's press to its command: decoding, reading the
// control chords and resolving, with the key map read from the preferences as the controller
// reads it for every press (BM_KeyPress). BM_MapFindBaseline looks a press's key up
// in a std::unordered_map of 80 chords, the least a table-driven key map must do.
// Both report their 99th percentile per press (p99_us) over a fixed mix of presses: plain
// letters typed into the query, arrows, Enter, Ctrl and Super chords, quick paste and F6.
// Target: p99 within 20 µs.
// The clip area's item list built cold with day dividers (BM_ClipAreaItems, 260 and 1,000 results
// over 40 days), against BM_OneItemPerResultBaseline, which copies each result into an item in a
// loop. Targets: within 1 ms at 260 results, 3 ms at 1,000. BM_ClipAreaItemsMemo reads the list
// through the panel controller again with nothing changed, as every evaluation of the clip area
// does: one comparison of its inputs. Target: within 100 µs.
// BM_KeyDown hands the controller's keyDown Down, Ctrl+A and a typed letter in turn over a page
// of 260 results of a working panel model (the test fakes' clip store and search session), the
// work the panel does between a key press and its next frame; BM_MoveFocusBaseline moves the
// panel model's focus alone. Target: p99 within 1 ms, far inside a 16 ms frame.
// Run it held to one core (taskset -c 2 PanelKeyMapBenchmark).
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeSearchSession.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Clips/ClipAreaItem.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyChords.h"
#include "TavloAppCore/PanelOpenSource.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/Preferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {
namespace {

using ui::EventModifiers;
using UIKey = ui::KeyPress::Key;

std::vector<ui::KeyPress> pressMix()
{
    auto character = [](const char* text, EventModifiers modifiers, std::uint32_t xKeycode) {
        const bool typesText = modifiers.isEmpty() || modifiers == EventModifiers::shift;
        return ui::KeyPress{
            .key = UIKey::character, .character = text, .modifiers = modifiers, .nativeKeyCode = xKeycode, .text = typesText ? text : ""};
    };
    auto named = [](UIKey key, EventModifiers modifiers, std::uint32_t xKeycode) {
        return ui::KeyPress{.key = key, .modifiers = modifiers, .nativeKeyCode = xKeycode};
    };
    return {
        character("a", {}, 38),
        character("b", {}, 56),
        named(UIKey::down, {}, 116),
        named(UIKey::enter, {}, 36),
        character("n", EventModifiers::ctrl, 57),
        character("p", EventModifiers::super, 33),
        character("k", EventModifiers::ctrl, 45),
        character("1", EventModifiers::ctrl, 10),
        character("2", EventModifiers::super | EventModifiers::ctrl, 11),
        named(UIKey::tab, EventModifiers::ctrl, 23),
        ui::KeyPress{.key = UIKey::other, .nativeKeyCode = 72, .functionKey = 6},
        named(UIKey::backspace, {}, 22),
    };
}

template <typename OnePress> void measurePerPress(benchmark::State& state, OnePress onePress)
{
    const std::vector<ui::KeyPress> presses = pressMix();
    std::vector<double> micros;
    std::size_t index = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        onePress(presses[index++ % presses.size()]);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(micros);
    state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
}

void BM_MapFindBaseline(benchmark::State& state)
{
    std::unordered_map<std::string, int> chords;
    for (int index = 0; index < 80; ++index)
        chords.emplace("chord" + std::to_string(index), index);
    measurePerPress(state, [&](const ui::KeyPress& press) {
        const std::string key = "chord" + std::to_string(press.nativeKeyCode % 80);
        benchmark::DoNotOptimize(chords.find(key));
    });
}
BENCHMARK(BM_MapFindBaseline)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_KeyPress(benchmark::State& state)
{
    const Preferences preferences(std::make_shared<InMemoryPreferenceStore>());
    const PanelKeyMap::Context context{.isQueryEmpty = false};
    measurePerPress(state, [&](const ui::KeyPress& press) {
        const PanelKeyMap map = PanelKeyMap::fromPreferences(preferences);
        const PanelKeyPress read = PanelKeyChords(map).read(PanelKeyPress::decoded(press));
        benchmark::DoNotOptimize(map.command(read, context));
    });
}
BENCHMARK(BM_KeyPress)->Repetitions(5)->ReportAggregatesOnly(true);

// Results a day apart every 26 clips, newest first, as a History search returns them.
std::vector<ClipSummary> results(std::int64_t count, std::int64_t now)
{
    std::vector<ClipSummary> summaries;
    for (std::int64_t index = 0; index < count; ++index) {
        UUID::Bytes bytes{};
        bytes[0] = 0xA0;
        bytes[15] = static_cast<std::uint8_t>(index);
        bytes[14] = static_cast<std::uint8_t>(index >> 8);
        const Timestamp usedAt(now - index / 26 * 86'400'000 - index * 60'000);
        summaries.push_back(ClipSummary{.id = ClipID(UUID(bytes)),
                                        .kind = ContentKind::text,
                                        .title = std::nullopt,
                                        .previewText = "clip " + std::to_string(index),
                                        .primaryFacet = std::nullopt,
                                        .sourceApp = std::nullopt,
                                        .createdAt = usedAt,
                                        .lastUsedAt = usedAt,
                                        .copyCount = 1,
                                        .isPinned = false,
                                        .sensitivity = Sensitivity::none,
                                        .byteSize = 0,
                                        .thumbnailKey = std::nullopt,
                                        .expiresAt = std::nullopt,
                                        .hasRecognizedText = false,
                                        .isLocked = false,
                                        .isEdited = false});
    }
    return summaries;
}

constexpr std::int64_t benchNow = 1'773'748'800'000; // 17 March 2026, noon UTC

void BM_OneItemPerResultBaseline(benchmark::State& state)
{
    const std::vector<ClipSummary> summaries = results(state.range(0), benchNow);
    for (auto _ : state) {
        std::vector<ClipAreaItem> items;
        items.reserve(summaries.size());
        for (std::size_t index = 0; index < summaries.size(); ++index)
            items.push_back({ClipAreaItem::Clip{summaries[index], static_cast<std::int64_t>(index)}});
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_OneItemPerResultBaseline)->Arg(260)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ClipAreaItems(benchmark::State& state)
{
    const std::vector<ClipSummary> summaries = results(state.range(0), benchNow);
    const Calendar calendar("Europe/Istanbul", "en_US");
    const Locale locale("en_US");
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipAreaItem::build(summaries, {}, std::nullopt, true, benchNow, calendar, locale, std::nullopt));
}
BENCHMARK(BM_ClipAreaItems)->Arg(260)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ClipAreaItemsMemo(benchmark::State& state)
{
    ManualExecutor main;
    VirtualClock clock;
    ManualExecutor background;
    const auto app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, background});
    app->panel->results.set(results(state.range(0), benchNow));
    const auto controller = PanelController::make(app, PanelTiming::standard(clock),
                                                  PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                                                                .clock = clock,
                                                                .time = nullptr,
                                                                .log = Logger("com.pemtar.Tavlo", "Panel"),
                                                                .main = main});
    benchmark::DoNotOptimize(controller->clipAreaItems(benchNow, Locale("en_US")));
    for (auto _ : state)
        benchmark::DoNotOptimize(controller->clipAreaItems(benchNow, Locale("en_US")));
}
BENCHMARK(BM_ClipAreaItemsMemo)->Arg(260)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct FixedTime final : TimeSource {
    Timestamp now() const override { return Timestamp(benchNow); }
};

// A controller over a panel model opened on 260 results, as the panel holds them after a search.
struct KeyedPanel {
    static constexpr std::int64_t resultCount = 260;

    KeyedPanel()
    {
        const auto time = std::make_shared<FixedTime>();
        PanelServices services{
            .clips = std::make_shared<testing::FakeClipStore>(),
            .session = std::make_shared<testing::FakeSearchSession>(),
            .parser = QueryParser({}, {}, {}, time, Calendar("UTC", "en_US")),
            .time = time,
        };
        app->panel = PanelModel::make(std::move(services), app->preferences, results(resultCount, benchNow), std::nullopt, main, clock);
        app->panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        main.runUntilIdle();
        controller = PanelController::make(app, PanelTiming::standard(clock),
                                           PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                                                         .clock = clock,
                                                         .time = time,
                                                         .log = Logger("com.pemtar.Tavlo", "Panel"),
                                                         .main = main});
    }
    ~KeyedPanel()
    {
        controller.reset();
        app->panel.reset();
        main.runUntilIdle();
    }

    ManualExecutor main;
    VirtualClock clock;
    ManualExecutor background;
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, background});
    std::shared_ptr<PanelController> controller;
};

// Times each call of `onePress` alone; what it left for the main executor runs untimed after it.
template <typename OnePress> void measureEachCall(benchmark::State& state, ManualExecutor& main, OnePress onePress)
{
    std::vector<double> micros;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        onePress(iteration++);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        main.runUntilIdle();
        state.ResumeTiming();
    }
    std::ranges::sort(micros);
    state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
}

void BM_KeyDown(benchmark::State& state)
{
    KeyedPanel panel;
    const PanelKeyPress down{PanelKeyPress::Key::Case::down, {}, 125, std::nullopt};
    const PanelKeyPress selectAll{PanelKeyPress::Key::characterKey("a"), PanelKeyPress::Modifiers::ctrl, 0, std::nullopt};
    const PanelKeyPress letter{PanelKeyPress::Key::characterKey("x"), {}, 7, "x"};
    const PanelKeyPress presses[] = {down, selectAll, letter};
    measureEachCall(state, panel.main, [&](std::int64_t iteration) {
        benchmark::DoNotOptimize(panel.controller->keyDown(presses[iteration % 3], ui::LayoutDirection::leftToRight));
    });
}
BENCHMARK(BM_KeyDown)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MoveFocusBaseline(benchmark::State& state)
{
    KeyedPanel panel;
    measureEachCall(state, panel.main, [&](std::int64_t iteration) {
        panel.app->panel->moveFocus(iteration % KeyedPanel::resultCount == 0 ? FocusMove::first() : FocusMove::next());
    });
}
BENCHMARK(BM_MoveFocusBaseline)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
