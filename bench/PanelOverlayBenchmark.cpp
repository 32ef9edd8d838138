// One keystroke in an overlay's filter, as the panel feels it.
// - BM_MembershipRows: the Tags and Add to Pinboard rows over 2,000 tags and 300 pinboards, the
//   filter one letter longer or shorter each time. Target: p99 within 2 ms.
// - BM_ActionOverlayItems: the Actions rows of one focused clip with 20 chains and 60 transforms
//   and 100 recent identifiers. Target: p99 within 2 ms.
// - BM_QuerySuggestions: the completions of "app:…" over 500 applications. Target: p99 within 2 ms.
// - BM_Baseline_Normalized: SearchText::normalized over the same 2,300 names.
// - BM_KeyToPaintedOverlay: a key typed into the open Actions list until the palette is painted
//   again into its backing store offscreen at 2x, once, as Qt paints the update the key asked for.
//   Target: within 16 ms.
// - BM_Baseline_SixtyRowFrame: 60 rows of text evaluated anew, laid out and painted in a window of
//   the same size.
// p99 values are counters, in microseconds. Run it held to one core (taskset -c 2).
#include "PaintedFrame.h"
#include "PreviewPanel.h"
#include "WidgetBenchmarking.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDomain/FilterCounts.h"
#include "TavloDomain/TransformChain.h"
#include "TavloDomain/TransformDescriptor.h"
#include "TavloPanelUI/Organization/MembershipRow.h"
#include "TavloPanelUI/Palette/PaletteView.h"
#include "TavloPanelUI/Overlays/PanelActionItem.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyMonitor.h"
#include "TavloPanelUI/Query/QuerySuggestion.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/SearchText.h"
#include "TavloSupport/TimeSource.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// The panel fixture and the normalization baseline both build their names from these counts, so
// changing one here keeps the two workloads over the same names. The id ranges in the fixture
// leave room for growth only up to a point: tags start at 1000 and pinboards at 5000, so more than
// 4,000 tags would run into the pinboard numbers.
constexpr int tagCount = 2000;
constexpr int boardCount = 300;
constexpr int appCount = 500;

// Gives the same id for the same number on every run. The number fills the last four bytes, most
// significant first: 1000 is 0x3E8, so byte 14 holds 0x03 and byte 15 holds 0xE8.
UUID numbered(std::uint32_t number)
{
    UUID::Bytes bytes{};
    bytes[0] = 0xC6;
    for (int index = 0; index < 4; ++index)
        bytes[15 - index] = static_cast<std::uint8_t>(number >> (8 * index));
    return UUID(bytes);
}

// The stem repeats every eight numbers while the number keeps each word distinct: 0 gives "work0",
// 1 gives "home1" and 8 gives "work8". The number must not be negative, since the remainder
// indexes the array.
std::string word(int number)
{
    static const char* const stems[] = {"work", "home", "travel", "receipt", "project", "idea", "draft", "client"};
    return std::string(stems[number % 8]) + std::to_string(number);
}

ClipSummary clipSummary(std::uint32_t number)
{
    return ClipSummary{.id = ClipID(numbered(number)),
                       .kind = ContentKind::text,
                       .title = std::nullopt,
                       .previewText = "clip " + std::to_string(number),
                       .primaryFacet = std::nullopt,
                       .sourceApp = std::nullopt,
                       .createdAt = Timestamp(0),
                       .lastUsedAt = Timestamp(0),
                       .copyCount = 1,
                       .isPinned = false,
                       .sensitivity = Sensitivity::none,
                       .byteSize = 8,
                       .thumbnailKey = std::nullopt,
                       .expiresAt = std::nullopt,
                       .hasRecognizedText = false,
                       .isLocked = false,
                       .isEdited = false};
}

// Adds no fields of its own: it fills the inherited app model with data, and the benchmarks then
// drive the inherited controller.
struct Panel : bench::PreviewPanel {

    Panel() : PreviewPanel(std::make_shared<SystemTimeSource>())
    {
        std::vector<Tag> tags;
        for (int index = 0; index < tagCount; ++index)
            tags.push_back(Tag{TagID(numbered(1000 + index)), word(index), std::nullopt});
        app->organization->tags.set(tags);
        std::vector<Pinboard> boards;
        for (int index = 0; index < boardCount; ++index)
            boards.push_back(Pinboard{PinboardID(numbered(5000 + index)), "Board " + word(index), "blue", std::nullopt,
                                      static_cast<double>(index), std::nullopt, PinboardSort::manual});
        app->organization->pinboards.set(boards);
        std::vector<TransformChain> chains;
        for (int index = 0; index < 20; ++index)
            chains.push_back(
                TransformChain{TransformChainID(numbered(9000 + index)), "Tidy chain " + std::to_string(index), {TransformID{"trim"}}});
        app->profiles->chains.set(chains);
        std::vector<TransformDescriptor> transforms;
        for (int index = 0; index < 60; ++index)
            transforms.push_back(TransformDescriptor{TransformID{"transform" + std::to_string(index)}, "text", true});
        app->profiles->catalog.set(transforms);
        FilterCounts counts;
        for (int index = 0; index < appCount; ++index)
            counts.apps.push_back({AppIdentity{"org.example." + word(index), "App " + word(index)}, 1});
        app->panel->filterCounts.set(counts);
        app->panel->results.set({clipSummary(1), clipSummary(2), clipSummary(3)});
        // The focused id is that of the first summary set just above, so the Actions rows have a
        // clip in the results to work on.
        app->panel->setFocused(ClipID(numbered(1)));
        std::vector<std::string> recent;
        for (int index = 0; index < 100; ++index)
            recent.push_back(index % 3 == 0 ? "pin" : "transform-transform" + std::to_string(index % 60));
        app->preferences->recentActions.set(recent);
        // Work that the sets above queued on the executor runs here, before a benchmark starts its
        // clock.
        main.runUntilIdle();
    }
    ~Panel()
    {
        // The controller is released while the base's other members still exist, as they are
        // destroyed only after this body. Draining the executor next runs whatever the release
        // queued while its targets are still there.
        controller.reset();
        main.runUntilIdle();
    }
};

// Runs `step` once per iteration, timing it alone, and reports the p99 in microseconds.
template <typename Prepare, typename Step> void timedKeystrokes(benchmark::State& state, Prepare prepare, Step step)
{
    std::vector<double> durations;
    bool longer = false;
    // The benchmark library's clock is not paused around the preparation, so its own time column
    // covers the whole iteration. Only the p99 counter isolates the step.
    for (auto _ : state) {
        prepare(longer);
        // Alternating makes each step work on a different text from the one before: the first
        // iteration gets the shorter, the second the longer.
        longer = !longer;
        const auto start = std::chrono::steady_clock::now();
        step();
        durations.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(durations);
    // Picks from the sorted durations by position: with 200 of them the index is 198, the second
    // slowest.
    state.counters["p99_us"] = durations[std::min(durations.size() - 1, durations.size() * 99 / 100)];
}

// Argument 0 measures the tags overlay and 1 the pinboard one. Setting the filter is untimed; the
// timed step is the call that builds the rows for it.
void BM_MembershipRows(benchmark::State& state)
{
    Panel panel;
    panel.controller->showOverlay(PanelOverlay::of(state.range(0) == 0 ? PanelOverlay::Case::tags : PanelOverlay::Case::addToPinboard));
    timedKeystrokes(
        state, [&](bool longer) { panel.controller->overlayFilter.set(longer ? "wo" : "w"); },
        [&] { benchmark::DoNotOptimize(panel.controller->membershipRows(Locale("en_US"))); });
}
BENCHMARK(BM_MembershipRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ActionOverlayItems(benchmark::State& state)
{
    Panel panel;
    panel.controller->showOverlay(PanelOverlay::actions(false));
    timedKeystrokes(
        state, [&](bool longer) { panel.controller->overlayFilter.set(longer ? "pi" : "p"); },
        [&] { benchmark::DoNotOptimize(panel.controller->actionOverlayItems(Locale("en_US"))); });
}
BENCHMARK(BM_ActionOverlayItems)->Unit(benchmark::kMicrosecond);

void BM_QuerySuggestions(benchmark::State& state)
{
    Panel panel;
    timedKeystrokes(
        state,
        [&](bool longer) {
            // The executor is drained within the preparation, so work that follows from the new
            // query text stays out of the p99 and only the suggestions call is timed.
            panel.app->panel->queryText.set(longer ? "app:ap" : "app:a");
            panel.main.runUntilIdle();
        },
        [&] { benchmark::DoNotOptimize(panel.controller->querySuggestions(Locale("en_US"))); });
}
BENCHMARK(BM_QuerySuggestions)->Unit(benchmark::kMicrosecond);

void BM_Baseline_Normalized(benchmark::State& state)
{
    std::vector<std::string> names;
    for (int index = 0; index < tagCount + boardCount; ++index)
        names.push_back(index < tagCount ? word(index) : "Board " + word(index - tagCount));
    // One step normalizes the whole list, so the p99 is for a pass over 2,300 names, not for one
    // name. There is nothing to prepare, as the names do not change.
    timedKeystrokes(
        state, [](bool) {},
        [&] {
            for (const std::string& name : names)
                benchmark::DoNotOptimize(SearchText::normalized(name));
        });
}
BENCHMARK(BM_Baseline_Normalized)->Unit(benchmark::kMicrosecond);

void BM_KeyToPaintedOverlay(benchmark::State& state)
{
    // Qt needs its application object before any widget is made, so this comes first. The panel
    // and the measurer are declared ahead of the widget that is given them, and so outlive it.
    bench::paintingApplication();
    Panel panel;
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget(ui::View(PaletteView{panel.controller}).background(ui::View(PanelKeyMonitor{panel.controller})), panel.main,
                          measurer);
    widget.resize(820, 560);
    widget.show();
    // The executor goes first, so that events its tasks post to Qt are handled in the same call.
    const auto settle = [&] {
        panel.main.runUntilIdle();
        QCoreApplication::processEvents();
    };
    // Showing the window and opening the overlay are each settled before the loop, which keeps
    // their cost out of the first key.
    settle();
    panel.controller->showOverlay(PanelOverlay::actions(false));
    settle();
    bench::PaintedFrame frame(widget);
    bool typed = false;
    for (auto _ : state) {
        // Focus is looked up for each key, since handling the last one may have moved it; with no
        // focused widget the key goes to the window itself.
        QWidget* receiver = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &widget;
        // P and Backspace take turns, so the typed text does not grow with the iteration count.
        // Sending is synchronous, which lets the event live on the stack.
        QKeyEvent press(QEvent::KeyPress, typed ? Qt::Key_Backspace : Qt::Key_P, Qt::NoModifier, typed ? QString() : QStringLiteral("p"));
        QApplication::sendEvent(receiver, &press);
        typed = !typed;
        frame.settle(settle);
    }
}
BENCHMARK(BM_KeyToPaintedOverlay)->Unit(benchmark::kMillisecond);

// Sixty rows whose texts change with every frame.
struct SixtyRows {
    // Not owned, and must outlive the view. Equality compares this address and not the number
    // behind it, so a new frame number leaves two values equal; the body observes the number to
    // learn of the change.
    Observable<int>* frame;

    ui::View body(ui::Context& context) const
    {
        context.observe(*frame);
        std::vector<ui::View> rows;
        // At 28 each, the rows take 1,680 in height before any spacing, three times the window's
        // 560.
        for (int index = 0; index < 60; ++index)
            rows.push_back(
                ui::Text("Row " + std::to_string(index) + " of frame " + std::to_string(frame->get())).frame(ui::FixedFrame{.height = 28}));
        return ui::VStack(std::move(rows));
    }
    bool operator==(const SixtyRows&) const = default;
};

void BM_Baseline_SixtyRowFrame(benchmark::State& state)
{
    bench::paintingApplication();
    ManualExecutor main;
    Observable<int> frame{0};
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget(ui::View(SixtyRows{&frame}), main, measurer);
    widget.resize(820, 560);
    widget.show();
    bench::PaintedFrame painted(widget);
    for (auto _ : state) {
        // The number rises each time, so all sixty texts differ from those of the frame before.
        frame.set(frame.get() + 1);
        painted.settle([&] {
            main.runUntilIdle();
            QCoreApplication::processEvents();
        });
    }
}
BENCHMARK(BM_Baseline_SixtyRowFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
