// The scope bar's share of the panel's first frame. BM_BarFrame: the bar with 40 pinboards
// evaluated anew, laid out, its display list built and painted at 2x into an image of the
// palette's width; BM_Baseline_TitlesPaintedDirectly draws the same titles in capsules with direct
// QPainter calls. Target: within 2 ms. Run it held to one core (taskset -c 2 ScopeBarBenchmark).
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/LoggingAnnouncer.h"
#include "Platform/UI/OffscreenRenderer.h"
#include "Platform/UI/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/ScopeBar.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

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

struct Panel {
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, main});
    std::shared_ptr<PanelController> controller = PanelController::make(
        app, PanelTiming::standard(clock),
        PanelPlatform{.announcer = std::make_shared<ui::LoggingAnnouncer>(), .clock = clock, .time = nullptr,
                      .log = Logger("com.pemtar.Tavlo", "Panel"), .main = main});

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
        QImage target(QSize(static_cast<int>(barSize.width * paintScale), static_cast<int>(barSize.height * paintScale)), QImage::Format_ARGB32_Premultiplied);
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

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
