// The scope bar's share of the panel's first frame. BM_BarFrame: the bar with 40 pinboards
// evaluated anew, laid out, its display list built and painted at 2x into an image of the
// palette's width; BM_Baseline_TitlesPaintedDirectly draws the same titles in capsules with direct
// QPainter calls. Target: within 2 ms.
//
// BM_CountLoad: one load of the 40 pinboards' counts as the bar runs it (its debounce left out),
// through the organization model and the search repository of the search benchmark's library of
// 1,000,000 clips, with the 40 pinboards added (32 manual ones of 2,000 clips each, 8 smart ones
// of the pinned clips). Each iteration also times the bare `countClips` calls of the same boards,
// driven the same way on the same main executor, the two taken in turn first so that neither
// always finds the other's pages cached; "overhead_ms" is the median of the iterations' load less
// their bare calls ("overhead_mean_ms" its mean), after one untimed pass of each that brings the
// library's pages into memory. Target: overhead within 1 ms.
//
// Run it held to one core (taskset -c 2 ScopeBarBenchmark).
#include "BenchSupport.h"
#include "PreviewPanel.h"
#include "SearchLibrary.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Scope/ScopeBar.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace tavlo {
namespace {

constexpr double paintScale = 2;
constexpr int pinboardCount = 40;
constexpr ui::Size barSize{820, 32};

QGuiApplication& application()
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* instance = new QGuiApplication(argc, argv);
    return *instance;
}

std::vector<Pinboard> pinboards()
{
    std::vector<Pinboard> boards;
    for (int index = 0; index < pinboardCount; ++index) {
        UUID::Bytes bytes{};
        bytes[0] = 0xB0;
        bytes[15] = static_cast<std::uint8_t>(index);
        boards.push_back(Pinboard{PinboardID(UUID(bytes)), "Pinboard " + std::to_string(index + 1), std::nullopt, std::nullopt,
                                  static_cast<double>(index), index % 8 == 7 ? std::optional(SmartRule::pinned()) : std::nullopt,
                                  PinboardSort::manual});
    }
    return boards;
}

struct Panel : bench::PreviewPanel {

    Panel() { app->organization->pinboards.set(pinboards()); }
    ~Panel()
    {
        controller.reset();
        main.runUntilIdle();
    }
};

void BM_BarFrame(benchmark::State& state)
{
    application();
    Panel panel;
    const ui::QtTextMeasurer measurer;
    ui::OffscreenRenderer renderer(measurer);
    ui::ViewTree tree(ui::View(ScopeBar{panel.controller, PanelLayout::palette, false}), panel.main, measurer,
                      ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
    bool hints = false;
    for (auto _ : state) {
        // A new bar value evaluates every tab again, as a change of the hint flag does.
        hints = !hints;
        tree.setRoot(ui::View(ScopeBar{panel.controller, PanelLayout::palette, hints}));
        tree.layout(ui::Proposal::exactly(barSize));
        benchmark::DoNotOptimize(renderer.render(tree.displayList(), {{0, 0}, barSize}, {.scale = paintScale, .background = {1, 1, 1, 1}}));
    }
    panel.main.runUntilIdle();
}
BENCHMARK(BM_BarFrame)->Unit(benchmark::kMillisecond);

void BM_Baseline_TitlesPaintedDirectly(benchmark::State& state)
{
    application();
    std::vector<QString> titles{"History", "Pinned", "Snippets"};
    for (const Pinboard& board : pinboards())
        titles.push_back(QString::fromStdString(board.name));
    QFont font;
    font.setPixelSize(12);
    for (auto _ : state) {
        QImage target(QSize(static_cast<int>(barSize.width * paintScale), static_cast<int>(barSize.height * paintScale)),
                      QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(paintScale);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        double x = 12;
        for (const QString& title : titles) {
            const double width = painter.fontMetrics().horizontalAdvance(title) + 20;
            painter.drawRoundedRect(QRectF(x, 2, width, 28), 14, 14);
            painter.drawText(QPointF(x + 10, 20), title);
            x += width + 4;
        }
        painter.end();
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_Baseline_TitlesPaintedDirectly)->Unit(benchmark::kMillisecond);

constexpr std::int64_t libraryClips = 1'000'000;
constexpr std::int64_t clipsPerBoard = 2'000;

struct FixedTime final : TimeSource {
    Timestamp now() const override { return bench::searchBenchNow(); }
};

// The search library with the bar's 40 pinboards added, built once into the cache.
std::filesystem::path countsLibrary()
{
    const std::filesystem::path cache = TAVLO_BENCH_CACHE_DIR;
    const std::filesystem::path library = bench::searchLibrary(cache, libraryClips);
    return bench::cachedLibrary(cache, "scope-counts-" + std::to_string(libraryClips), [&](const std::filesystem::path& support) {
        bench::copyLibrary(library, support / "Tavlo.sqlite");
        const std::shared_ptr<TavloDatabase> database = TavloDatabase::open(support / "Tavlo.sqlite", false);
        const auto time = std::make_shared<FixedTime>();
        const BlobStore blobs(support / "Blobs");
        ClipRepository clips(database, blobs, *time, nullptr);
        OrganizationRepository organization(database, blobs, *time);
        const std::vector<ClipSummary> recent = syncWait(clips.recentSummaries(clipsPerBoard * pinboardCount));
        std::int64_t next = 0;
        for (const Pinboard& board : pinboards()) {
            syncWait(organization.savePinboard(board));
            if (board.rule)
                continue;
            std::vector<ClipID> members;
            for (std::int64_t index = 0; index < clipsPerBoard && next < static_cast<std::int64_t>(recent.size()); ++index)
                members.push_back(recent[static_cast<std::size_t>(next++)].id);
            syncWait(organization.addClips(std::move(members), board.id, std::nullopt));
        }
    });
}

// The panel of BM_BarFrame with its organization model counting through the library's search.
struct CountingPanel {
    std::shared_ptr<const TimeSource> time = std::make_shared<FixedTime>();
    std::shared_ptr<TavloDatabase> database = TavloDatabase::open(countsLibrary(), false);
    std::shared_ptr<SearchRepository> search = std::make_shared<SearchRepository>(database, *time);
    Panel panel;

    CountingPanel()
    {
        panel.app->organization = OrganizationModel::make(nullptr, time, pinboards(), {}, panel.main, {.search = search});
        // The bar's 0.15 s debounce is a wait, not work: left out.
        PanelTiming timing = PanelTiming::standard(panel.clock);
        timing.sleep = noSleep;
        panel.controller = panel.makeController(std::move(timing));
    }

    static Task<bool> noSleep(Duration) { co_return true; }
};

Task<void> loadOnce(std::weak_ptr<PanelController> controller, bool* done)
{
    ScopeBar::Counts counts;
    co_await ScopeBar::loadCounts(
        std::move(controller), [&counts] { return counts; }, [&counts](ScopeBar::Counts fresh) { counts = std::move(fresh); });
    benchmark::DoNotOptimize(counts);
    *done = true;
}

Task<void> countOnce(std::shared_ptr<OrganizationModel> organization, const std::vector<Pinboard>* boards, bool* done)
{
    for (const Pinboard& board : *boards)
        benchmark::DoNotOptimize(co_await organization->countClips(board.id));
    *done = true;
}

// Milliseconds from start to the end of `task` on the panel's main executor.
double timedOnMain(Panel& panel, const std::function<Task<void>(bool*)>& task)
{
    bool done = false;
    const auto begin = std::chrono::steady_clock::now();
    spawnDetached(panel.main, task(&done));
    bench::runMainUntil(panel.main, [&] { return done; });
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void BM_CountLoad(benchmark::State& state)
{
    CountingPanel counting;
    const std::vector<Pinboard> boards = pinboards();
    const auto load = [&](bool* done) { return loadOnce(counting.panel.controller, done); };
    const auto bare = [&](bool* done) { return countOnce(counting.panel.app->organization, &boards, done); };
    // The library's pages come into memory on a first pass, untimed: one-time, and whichever of
    // the two ran first would pay it.
    timedOnMain(counting.panel, load);
    timedOnMain(counting.panel, bare);
    std::vector<double> overheads;
    double loadTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        const bool loadFirst = overheads.size() % 2 == 0;
        const double first = timedOnMain(counting.panel, loadFirst ? std::function<Task<void>(bool*)>(load) : bare);
        const double second = timedOnMain(counting.panel, loadFirst ? std::function<Task<void>(bool*)>(bare) : load);
        const double loadTime = loadFirst ? first : second;
        const double bareTime = loadFirst ? second : first;
        loadTotal += loadTime;
        bareTotal += bareTime;
        overheads.push_back(loadTime - bareTime);
    }
    const auto iterations = static_cast<double>(state.iterations());
    std::sort(overheads.begin(), overheads.end());
    state.counters["load_ms"] = loadTotal / iterations;
    state.counters["bare_ms"] = bareTotal / iterations;
    state.counters["overhead_ms"] = bench::percentile(overheads, 0.5);
    state.counters["overhead_mean_ms"] = (loadTotal - bareTotal) / iterations;
}
BENCHMARK(BM_CountLoad)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
