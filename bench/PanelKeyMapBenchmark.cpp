// One key press of the panel from the view layer's press to its command: decoding, reading the
// control chords and resolving, with the key map built anew from the preferences as the
// controller builds it for every press (BM_KeyPress). BM_MapFindBaseline looks a press's key up
// in a std::unordered_map of 80 chords, the least a table-driven key map must do.
// Both report their 99th percentile per press (p99_us) over a fixed mix of presses: plain
// letters typed into the query, arrows, Enter, Ctrl and Super chords, quick paste and F6.
// Target: p99 within 20 µs. Run it held to one core (taskset -c 2 PanelKeyMapBenchmark).
#include "Platform/UI/KeyPress.h"
#include "TavloPanelUI/PanelKeyChords.h"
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
        return ui::KeyPress{.key = UIKey::character, .character = text, .modifiers = modifiers, .nativeKeyCode = xKeycode,
            .text = typesText ? text : ""};
    };
    auto named = [](UIKey key, EventModifiers modifiers, std::uint32_t xKeycode) {
        return ui::KeyPress{.key = key, .modifiers = modifiers, .nativeKeyCode = xKeycode};
    };
    return {
        character("a", {}, 38),
        character("b", {}, 56),
        named(UIKey::down, {}, 116),
        named(UIKey::enter, {}, 36),
        character("n", EventModifiers::command, 57),
        character("p", EventModifiers::control, 33),
        character("k", EventModifiers::command, 45),
        character("1", EventModifiers::command, 10),
        character("2", EventModifiers::control | EventModifiers::command, 11),
        named(UIKey::tab, EventModifiers::command, 23),
        ui::KeyPress{.key = UIKey::other, .nativeKeyCode = 72, .functionKey = 6},
        named(UIKey::backspace, {}, 22),
    };
}

template <typename OnePress>
void measurePerPress(benchmark::State& state, OnePress onePress)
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

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
