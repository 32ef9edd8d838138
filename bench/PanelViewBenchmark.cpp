// The panel as a user meets it, offscreen at 2x: the real panel model and controller over a copy of
// the cached text library (100,000 and 1,000,000 clips), the panel root in a view widget of the
// palette's size, keys sent to its query field and wheel turns to its list. Each case times what
// the application's event loop does (the main executor and Qt's events) from the input to the
// painted frame that shows its outcome, and reports p50/p95 counters in milliseconds.
//
// - OpenToFirstPage: the show request to the first painted frame with the first page of clips;
//   "last_open_ms" is the controller's own `lastOpenDuration`. Target: within 50 ms at 1M.
//   Memory: "rss_first_page_MB", the resident growth from the hidden panel to its first page.
//   Baseline_BareFirstFrame: an empty view widget of the same size, shown to its first frame.
// - Typing/<query>: the last key of the query, typed into a panel opened afresh that shows the
//   query before it, to the painted frame with its new first page; the search session's relevance
//   debounce zero. Target: within 16 ms at 1M where the bare page
//   (BareSearchPage/<query>, the repository's page of the same parsed query) is. The relevance
//   query is reported beside the recency ones.
// - ScrollTenThousandResults: the history list scrolled by 60 rows a wheel turn until 10,000
//   results are listed. Every painted frame counts: the turn's ("scroll_p95_ms") and the one
//   applying the page it asked for ("page_p95_ms", the main thread's part of it). Target: p95
//   within 16 ms. Memory: "rss_10000_MB", the growth from the hidden panel.
//   Baseline_LazyListScroll: the view layer's lazy list of 10,000 plain 44-point rows, the
//   same turns.
// - PaneDown: Down with the preview pane shown, to the painted frame whose pane shows the newly
//   focused clip ("detail_p95_ms": until its detail is loaded and painted too). Target: p95
//   within 16 ms. Baseline_PaneHiddenDown: the same step with the pane switched off.
//
// Run it held to two cores: QT_QPA_PLATFORM=offscreen taskset -c 6,7 build/release/bench/PanelViewBenchmark
#include "LibraryModel.h"
#include "WidgetBenchmarking.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/Text/Calendar.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Animation/QtFrameClock.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelGlass.h"
#include "TavloPanelUI/PanelRootView.h"
#include "TavloSearch/SearchSession.h"
#include "TavloSettings/Preferences.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloWindowing/CommitObserver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace tavlo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t scrolledResults = 10'000;
constexpr int rowsPerTurn = 60;
constexpr double rowHeight = 44;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double residentMegabytes()
{
    return static_cast<double>(bench::statusKilobytes("VmRSS")) / 1024.0;
}

void reportPercentiles(benchmark::State& state, std::vector<double> milliseconds, const std::string& prefix = "")
{
    if (milliseconds.empty())
        return;
    std::ranges::sort(milliseconds);
    state.counters[prefix + "p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters[prefix + "p95_ms"] = bench::percentile(milliseconds, 0.95);
}

QueryParser libraryParser(const bench::OpenLibrary& library)
{
    return QueryParser({}, {}, {}, library.time, Calendar("UTC", "en_US"));
}

// Counts the paints of one widget: a frame is on the screen when its count moved.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintCounter() override { widget_.removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    QWidget& widget_;
    int count_ = 0;
};

// A view widget and the loop the application runs around it: the main executor, then Qt's events.
struct WidgetLoop {
    WidgetLoop(ManualExecutor& main, std::unique_ptr<ui::ViewWidget> shown) : main(main), widget(std::move(shown)) { }

    // Runs the loop until `done` holds.
    template <typename Done> void runUntil(Done done)
    {
        for (;;) {
            const std::size_t ran = main.runUntilIdle();
            QCoreApplication::processEvents();
            if (done())
                return;
            if (ran == 0)
                std::this_thread::yield();
        }
    }

    // Runs the loop until `ready` holds, then to the next painted frame (painting one when nothing
    // asked for it, as an unchanged picture would be shown as it is).
    template <typename Ready> void paintWhen(Ready ready)
    {
        for (;;) {
            const std::size_t ran = main.runUntilIdle();
            if (ready())
                break;
            QCoreApplication::processEvents();
            if (ready())
                break;
            if (ran == 0)
                std::this_thread::yield();
        }
        const int before = paints.count();
        QCoreApplication::processEvents();
        if (paints.count() == before)
            widget->repaint();
    }

    void settle()
    {
        main.runUntilIdle();
        QCoreApplication::processEvents();
        main.runUntilIdle();
    }

    // A turn of the wheel over the list that scrolls `points` down.
    void wheel(double points)
    {
        const QPointF at(120, widget->height() * 0.6);
        const int pixels = -static_cast<int>(points);
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(0, pixels), QPoint(0, pixels / 4), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget.get(), &event);
    }

    ManualExecutor& main;
    std::unique_ptr<ui::ViewWidget> widget;
    PaintCounter paints{*widget};
};

std::shared_ptr<AppModel> paletteModel(const bench::OpenLibrary& library, bench::ModelRunner& runner)
{
    // The application's session, with no relevance debounce: what is measured lies beyond it.
    std::shared_ptr<SearchSessionProtocol> session =
        SearchSession::make(library.search, libraryParser(library), AppModel::searchPageSize, Duration::zero(), library.time, runner.pool,
                            SystemContinuousClock::shared());
    std::shared_ptr<AppModel> app = bench::makeLibraryModel(library, runner.main, runner.runtime(), {.session = std::move(session)});
    app->preferences->panelLayout.set(PanelLayout::palette);
    return app;
}

// The palette over a copy of the library, made hidden at the size the application gives it on a
// 1920 × 1080 screen, its open time ended by the window's first paint as the application's is.
struct LibraryPanel {
    explicit LibraryPanel(std::int64_t clips) : library(bench::OpenLibrary::of(clips))
    {
        const ui::Size size = controller->panelSize(ui::Rect{{0, 0}, {1920, 1080}});
        auto widget = std::make_unique<ui::ViewWidget>(ui::View(PanelRootView::make(controller, PanelGlass::window)), runner.main,
                                                       ui::QtTextMeasurer::shared());
        widget->resize(static_cast<int>(size.width), static_cast<int>(size.height));
        widget->tree().setEnvironment(panelFrameCommits,
                                      PanelFrameCommits{std::make_shared<const PanelFrameCommits::AfterNextCommit>(
                                          [root = QPointer<ui::ViewWidget>(widget.get())](std::function<void()> action) {
                                              if (root)
                                                  CommitObserver::afterNextCommit(*root->window(), std::move(action));
                                          })});
        loop = std::make_unique<WidgetLoop>(runner.main, std::move(widget));
        loop->settle();
    }

    ~LibraryPanel()
    {
        loop.reset();
        controller.reset();
        bench::releaseLibraryModel(app, runner.main);
    }

    // The window layer's show: the request, the model's opening, the window shown; until the
    // controller has timed the first frame.
    void open()
    {
        controller->panelWillShow();
        app->panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        loop->widget->show();
        loop->runUntil([&] { return controller->lastOpenDuration.get().has_value(); });
    }

    void hide()
    {
        app->panel->close(PanelCloseReason::escape);
        loop->widget->hide();
        loop->settle();
        controller->lastOpenDuration.set(std::nullopt);
    }

    QLineEdit& field() const
    {
        auto* edit = loop->widget->findChild<QLineEdit*>();
        if (edit == nullptr)
            throw std::runtime_error("the panel shows no query field");
        return *edit;
    }

    void press(Qt::Key key) const
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&field(), &press);
        QCoreApplication::sendEvent(&field(), &release);
    }

    // Shows `text` as the query, with its results painted.
    void showQuery(const std::string& text)
    {
        app->panel->setQueryText(text);
        loop->paintWhen([&] { return !app->panel->isSearching.get(); });
    }

    bench::OpenLibrary& library;
    bench::ModelRunner& runner = bench::ModelRunner::shared();
    std::shared_ptr<AppModel> app = paletteModel(library, runner);
    std::shared_ptr<PanelController> controller =
        PanelController::make(app, PanelTiming::standard(SystemContinuousClock::shared()),
                              PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                                            .clock = SystemContinuousClock::shared(),
                                            .time = library.time,
                                            .log = Logger("com.pemtar.Tavlo", "Panel"),
                                            .main = runner.main,
                                            .motionClock = std::make_shared<ui::QtFrameClock>()});
    std::unique_ptr<WidgetLoop> loop;
};

void BM_OpenToFirstPage(benchmark::State& state)
{
    bench::paintingApplication();
    LibraryPanel panel(state.range(0));
    const double hidden = residentMegabytes();
    std::optional<double> firstPage;
    std::vector<double> lastOpen;
    const std::vector<double> milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t iteration) {
            if (iteration > 0)
                panel.hide();
            return 0;
        },
        [&](int) {
            panel.open();
            if (!firstPage)
                firstPage = residentMegabytes();
            lastOpen.push_back(panel.controller->lastOpenDuration.get()->secondsValue() * 1000);
        });
    if (panel.controller->visibleClipIDs.get().empty())
        state.SkipWithError("the first frame listed no clip");
    reportPercentiles(state, milliseconds);
    reportPercentiles(state, lastOpen, "last_open_");
    state.counters["rss_first_page_MB"] = firstPage.value_or(hidden) - hidden;
}
BENCHMARK(BM_OpenToFirstPage)->Arg(100'000)->Arg(1'000'000)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_BareFirstFrame(benchmark::State& state)
{
    bench::paintingApplication();
    ManualExecutor main;
    std::unique_ptr<WidgetLoop> loop;
    const std::vector<double> milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            loop.reset();
            return 0;
        },
        [&](int) {
            loop = std::make_unique<WidgetLoop>(main, std::make_unique<ui::ViewWidget>(ui::View(), main, ui::QtTextMeasurer::shared()));
            loop->widget->resize(820, 500);
            loop->widget->show();
            loop->runUntil([&] { return loop->paints.count() > 0; });
        });
    reportPercentiles(state, milliseconds);
}
BENCHMARK(BM_Baseline_BareFirstFrame)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

struct TypedQuery {
    const char* name;
    std::string text;
};

const std::vector<TypedQuery>& typedQueries()
{
    static const std::vector<TypedQuery> queries{
        {"Letter", "d"}, {"Prefix", "dep"}, {"RareWord", "zephyrine"}, {"Kind", "type:text"}, {"Relevance", "sort:relevance deploy"},
    };
    return queries;
}

// The keystroke to the painted frame of its results. Kept out of line so that a profiler counts
// the keystrokes alone:
//   valgrind --tool=callgrind --toggle-collect='*typeLastLetter*' PanelViewBenchmark --benchmark_filter=BM_Typing/...
[[gnu::noinline]] void typeLastLetter(LibraryPanel& panel, const TypedQuery& query)
{
    const PanelModel& model = *panel.app->panel;
    bench::typeLetter(panel.field(), query.text.back());
    panel.loop->paintWhen([&] { return model.queryText.get() == query.text && !model.isSearching.get(); });
}

void typing(benchmark::State& state, const TypedQuery& query)
{
    bench::paintingApplication();
    LibraryPanel panel(state.range(0));
    panel.open();
    PanelModel& model = *panel.app->panel;
    const std::string before = query.text.substr(0, query.text.size() - 1);
    const std::vector<double> milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            // A fresh opening each time, as a user types into a panel just opened: the details
            // the controller holds while open do not pile up over the runs.
            panel.hide();
            panel.open();
            panel.showQuery("");
            panel.showQuery(before);
            return 0;
        },
        [&](int) { typeLastLetter(panel, query); });
    reportPercentiles(state, milliseconds);
    state.counters["results"] = static_cast<double>(model.results.get().size());
}

void bareSearchPage(benchmark::State& state, const TypedQuery& typed)
{
    const bench::OpenLibrary& library = bench::OpenLibrary::of(state.range(0));
    SearchQuery query = libraryParser(library).parse(typed.text, SearchScope(SearchScope::Case::history)).query;
    SearchSession::limitToRecent(query, library.time->now());
    std::size_t items = 0;
    const std::vector<double> milliseconds =
        bench::timedRuns(state, [&](std::int64_t) { items = syncWait(library.search->search(query)).items.size(); });
    reportPercentiles(state, milliseconds);
    state.counters["results"] = static_cast<double>(items);
}

// A frame's time: `input` and the loop's turn that follows it, to the painted frame. Kept out of
// line so that a profiler counts the frames alone:
//   valgrind --tool=callgrind --toggle-collect='*timedFrame*' PanelViewBenchmark --benchmark_filter=...
template <typename Input> [[gnu::noinline]] double timedFrame(WidgetLoop& loop, Input input)
{
    const Clock::time_point start = Clock::now();
    const int before = loop.paints.count();
    input();
    loop.main.runUntilIdle();
    QCoreApplication::processEvents();
    if (loop.paints.count() == before)
        loop.widget->repaint();
    return millisecondsSince(start);
}

void BM_ScrollTenThousandResults(benchmark::State& state)
{
    bench::paintingApplication();
    LibraryPanel panel(state.range(0));
    PanelModel& model = *panel.app->panel;
    const double hidden = residentMegabytes();
    panel.open();
    state.counters["rss_first_page_MB"] = residentMegabytes() - hidden;
    std::vector<double> turns;
    std::vector<double> pages;
    for (auto _ : state) {
        for (int turn = 0; model.results.get().size() < scrolledResults; ++turn) {
            if (turn > 2 * static_cast<int>(scrolledResults)) {
                state.SkipWithError("scrolling stopped asking for pages");
                return;
            }
            turns.push_back(timedFrame(*panel.loop, [&] { panel.loop->wheel(rowsPerTurn * rowHeight); }));
            // The page is fetched on the pool and handed to the main executor: its frame is the
            // main thread's part, from each hand-over to the painted page.
            double page = 0;
            while (model.isLoadingMore()) {
                while (panel.runner.main.pendingCount() == 0)
                    std::this_thread::yield();
                const Clock::time_point start = Clock::now();
                panel.runner.main.runUntilIdle();
                page += millisecondsSince(start);
                if (!model.isLoadingMore())
                    page += timedFrame(*panel.loop, [] {});
            }
            if (page > 0)
                pages.push_back(page);
        }
    }
    std::vector<double> frames = turns;
    frames.insert(frames.end(), pages.begin(), pages.end());
    reportPercentiles(state, frames);
    reportPercentiles(state, turns, "scroll_");
    reportPercentiles(state, pages, "page_");
    // A page should cost what it adds: the last pages, over a list of thousands, against the first.
    const std::size_t ends = std::min<std::size_t>(pages.size(), 10);
    const auto meanOf = [ends](auto first) {
        return std::accumulate(first, first + static_cast<std::ptrdiff_t>(ends), 0.0) / static_cast<double>(ends);
    };
    if (ends > 0) {
        state.counters["page_first10_mean_ms"] = meanOf(pages.begin());
        state.counters["page_last10_mean_ms"] = meanOf(pages.end() - static_cast<std::ptrdiff_t>(ends));
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["rss_10000_MB"] = residentMegabytes() - hidden;
}
BENCHMARK(BM_ScrollTenThousandResults)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PlainRow {
    std::size_t index = 0;

    ui::View body(ui::Context&) const
    {
        return ui::HStack(ui::HStackLayout{.spacing = 8},
                          {ui::Text("clip " + std::to_string(index)), ui::Spacer(0), ui::Text("12:0" + std::to_string(index % 10))})
            .padding(ui::EdgeInsets{.leading = 14, .trailing = 14});
    }
    bool operator==(const PlainRow&) const = default;
};

void BM_Baseline_LazyListScroll(benchmark::State& state)
{
    bench::paintingApplication();
    ManualExecutor main;
    auto source = std::make_shared<ui::LazyRowSource>();
    source->count = scrolledResults;
    source->lengthOf = [](std::size_t) { return rowHeight; };
    source->idOf = [](std::size_t index) { return std::to_string(index); };
    source->rowAt = [](std::size_t index) { return ui::View(PlainRow{index}); };
    WidgetLoop loop(
        main,
        std::make_unique<ui::ViewWidget>(ui::LazyRowList(source, {.startInset = 6}, std::make_shared<ui::LazyRowListScroller>()), main,
                                         ui::QtTextMeasurer::shared()));
    loop.widget->resize(820, 500);
    loop.widget->show();
    loop.runUntil([&] { return loop.paints.count() > 0; });
    std::vector<double> turns;
    for (auto _ : state) {
        for (std::size_t turn = 0; turn < scrolledResults / rowsPerTurn; ++turn)
            turns.push_back(timedFrame(loop, [&] { loop.wheel(rowsPerTurn * rowHeight); }));
    }
    reportPercentiles(state, turns);
    state.counters["frames"] = static_cast<double>(turns.size());
}
BENCHMARK(BM_Baseline_LazyListScroll)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void downStep(benchmark::State& state, bool paneShown)
{
    bench::paintingApplication();
    LibraryPanel panel(state.range(0));
    panel.app->preferences->palettePreviewPane.set(paneShown);
    panel.open();
    panel.loop->settle();
    PanelModel& model = *panel.app->panel;
    PanelController& controller = *panel.controller;
    std::vector<double> shown;
    std::vector<double> detailed;
    for (auto _ : state) {
        const std::optional<ClipID> before = model.focused.get();
        const Clock::time_point start = Clock::now();
        panel.press(Qt::Key_Down);
        panel.loop->paintWhen([&] {
            const std::optional<ClipID> now = model.focused.get();
            if (!now || now == before)
                return false;
            const std::optional<ClipSummary> pane = controller.paneClip();
            return !paneShown || (pane && pane->id == *now);
        });
        shown.push_back(millisecondsSince(start));
        if (paneShown) {
            panel.loop->paintWhen([&] { return controller.details.contains(*model.focused.get()); });
            detailed.push_back(millisecondsSince(start));
        }
    }
    reportPercentiles(state, shown);
    reportPercentiles(state, detailed, "detail_");
}

void BM_PaneDown(benchmark::State& state)
{
    downStep(state, true);
}
BENCHMARK(BM_PaneDown)->Arg(100'000)->Arg(1'000'000)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_PaneHiddenDown(benchmark::State& state)
{
    downStep(state, false);
}
BENCHMARK(BM_Baseline_PaneHiddenDown)->Arg(100'000)->Arg(1'000'000)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void registerQueries()
{
    for (const TypedQuery& query : typedQueries()) {
        for (const auto& [prefix, run] : {std::pair{"BM_Typing/", &typing}, std::pair{"BM_BareSearchPage/", &bareSearchPage}}) {
            benchmark::RegisterBenchmark((std::string(prefix) + query.name).c_str(),
                                         [query, run](benchmark::State& state) { run(state, query); })
                ->Arg(100'000)
                ->Arg(1'000'000)
                ->Iterations(40)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

} // namespace
} // namespace tavlo

int main(int argc, char** argv)
{
    tavlo::registerQueries();
    return tavlo::bench::runBenchmarks(argc, argv);
}
