// Frames of the Lifts, painted offscreen at 2x into a window of 820 × 560.
// - BM_MergeLiftFirstFrame: the Merge Lift over 50 clips, from opening (the Lift state and the
//   panel model's Lift set) to its first painted frame. Target: within 16 ms.
// - BM_TransformDiffFrame: the Transform Lift's two diff columns of 4,096 characters a side,
//   evaluated anew, laid out and painted. Target: within 16 ms.
// - BM_Baseline_QPainterTexts: the same texts drawn by QPainter directly, line by line, in the
//   same window: what painting the glyphs costs without the view layer.
// - BM_EditKeystrokeIn1MBDraft: one typed character in the Edit Lift's editor holding a 1 MB
//   draft, until the bound draft and its word count are updated. Target: p95 within 16 ms.
// - BM_Baseline_PlainTextEditKeystroke: the same keystroke in a bare QPlainTextEdit.
// Run on two cores (taskset -c 2,3), with the machine's load noted beside the figures.
#include "PreviewPanel.h"
#include "WidgetBenchmarking.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/LoggingAnnouncer.h"
#include "Platform/UI/QtTextMeasurer.h"
#include "Platform/UI/ViewWidget.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "Platform/UI/TextEditor.h"
#include "TavloPanelUI/LiftHeader.h"
#include "TavloPanelUI/LiftLayer.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloSupport/TimeSource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr int mergedClips = 50;
constexpr std::size_t sideLength = 4096;


UUID numbered(std::uint32_t number)
{
    UUID::Bytes bytes{};
    bytes[0] = 0xD1;
    for (int index = 0; index < 4; ++index)
        bytes[15 - index] = static_cast<std::uint8_t>(number >> (8 * index));
    return UUID(bytes);
}

ClipSummary clipSummary(std::uint32_t number)
{
    return ClipSummary{.id = ClipID(numbered(number)), .kind = ContentKind::text, .title = std::nullopt,
                       .previewText = "merged part " + std::to_string(number), .primaryFacet = std::nullopt, .sourceApp = std::nullopt,
                       .createdAt = Timestamp(0), .lastUsedAt = Timestamp(0), .copyCount = 1, .isPinned = false,
                       .sensitivity = Sensitivity::none, .byteSize = 16, .thumbnailKey = std::nullopt,
                       .expiresAt = std::nullopt, .hasRecognizedText = false, .isLocked = false, .isEdited = false};
}

// Words over lines of about 64 characters, `sideLength` characters in all; every seventh word
// differs between the two sides.
std::string sideText(bool after)
{
    std::string text;
    for (int word = 0; text.size() < sideLength; ++word) {
        text += (after && word % 7 == 0) ? "changed" : "word" + std::to_string(word % 100);
        text += (word % 9 == 8) ? "\n" : " ";
    }
    text.resize(sideLength);
    return text;
}

struct Panel : bench::PreviewPanel {
    Panel() : PreviewPanel(std::make_shared<SystemTimeSource>()) {}

    ~Panel()
    {
        controller.reset();
        main.runUntilIdle();
    }
};

// Runs the posted events, in which Qt paints the frame a change asked for, and paints only when
// that frame did not come: a repaint after it would time a second frame no user waits for.
class FramePainter final : public QObject {
public:
    explicit FramePainter(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }

    void paintFrame()
    {
        painted_ = false;
        QCoreApplication::processEvents();
        if (!painted_)
            widget_.repaint();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted_ = painted_ || event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget& widget_;
    bool painted_ = false;
};

// The open Lift of the panel, as the palette's host places it.
struct OpenLift {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const
    {
        context.observe(controller->app->panel->lift);
        const std::optional<PanelLift> lift = controller->app->panel->lift.get();
        return lift ? ui::View(LiftLayer{controller, *lift, false}) : ui::View();
    }
    bool operator==(const OpenLift&) const = default;
};

void BM_MergeLiftFirstFrame(benchmark::State& state)
{
    bench::paintingApplication();
    Panel panel;
    std::vector<ClipSummary> results;
    std::vector<ClipID> ids;
    for (int number = 1; number <= mergedClips; ++number) {
        results.push_back(clipSummary(static_cast<std::uint32_t>(number)));
        ids.push_back(results.back().id);
    }
    panel.app->panel->results.set(results);
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget(ui::View(OpenLift{panel.controller}), panel.main, measurer);
    widget.resize(820, 560);
    widget.show();
    FramePainter frames(widget);
    const auto paint = [&] {
        panel.main.runUntilIdle();
        frames.paintFrame();
    };
    paint();
    for (auto _ : state) {
        LiftState lift = panel.controller->lifts.get();
        lift.mergeParts = ids;
        lift.mergePreview = "merged";
        panel.controller->lifts.setNotifying(std::move(lift));
        panel.app->panel->lift.set(PanelLift{PanelLift::Case::merge, ids});
        paint();
        state.PauseTiming();
        panel.app->panel->lift.set(std::nullopt);
        paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeLiftFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TransformDiffFrame(benchmark::State& state)
{
    bench::paintingApplication();
    Panel panel;
    const TextDiff diff = TextDiff::diff(sideText(false), sideText(true));
    const std::vector<ClipID> ids{ClipID(numbered(1))};
    LiftState lift = panel.controller->lifts.get();
    lift.transforms = {TransformID{"uppercase"}};
    lift.transformDiff = diff;
    panel.controller->lifts.setNotifying(std::move(lift));
    panel.app->panel->lift.set(PanelLift{PanelLift::Case::transform, ids});
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget(ui::View(OpenLift{panel.controller}), panel.main, measurer);
    widget.resize(820, 560);
    widget.show();
    FramePainter frames(widget);
    bool flip = false;
    for (auto _ : state) {
        // A change of the Lift state evaluates the body anew, as a new diff arriving does.
        LiftState next = panel.controller->lifts.get();
        next.chainName = flip ? std::optional<std::string>("Chain") : std::nullopt;
        flip = !flip;
        panel.controller->lifts.setNotifying(std::move(next));
        panel.main.runUntilIdle();
        frames.paintFrame();
    }
}
BENCHMARK(BM_TransformDiffFrame)->Unit(benchmark::kMillisecond);

// Painted into an image at 2x, as the offscreen window's backing store is.
void BM_Baseline_QPainterTexts(benchmark::State& state)
{
    bench::paintingApplication();
    std::vector<QString> lines;
    for (const bool after : {false, true})
        for (const QString& line : QString::fromStdString(sideText(after)).split('\n'))
            lines.push_back(line);
    QImage image(1640, 1120, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont("DejaVu Sans Mono", 12));
        int y = 20;
        for (const QString& line : lines) {
            painter.drawText(QPoint(12, y), line);
            y += 16;
        }
    }
}
BENCHMARK(BM_Baseline_QPainterTexts)->Unit(benchmark::kMillisecond);

// A megabyte of prose in lines of 80 characters.
std::string megabyteDraft()
{
    const std::string line = "The quick brown fox jumps over the lazy dog and keeps running far away now.\n";
    std::string draft;
    while (draft.size() < 1024 * 1024)
        draft += line;
    return draft;
}

void typeCharacter(QWidget& editor)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&editor, &press);
}

void BM_EditKeystrokeIn1MBDraft(benchmark::State& state)
{
    bench::paintingApplication();
    ManualExecutor main;
    auto draft = std::make_shared<std::string>(megabyteDraft());
    std::pair<std::int64_t, std::int64_t> counts;
    const ui::Binding<std::string> text{[draft] { return *draft; },
                                        [draft, &counts](std::string typed) {
                                            *draft = std::move(typed);
                                            counts = LiftHeader::wordAndCharacterCount(*draft);
                                        }};
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget(ui::TextEditor({.text = text, .focusRequest = 1}), main, measurer);
    widget.resize(820, 560);
    widget.show();
    main.runUntilIdle();
    QCoreApplication::processEvents();
    auto* editor = widget.findChild<QPlainTextEdit*>();
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        typeCharacter(*editor);
        benchmark::DoNotOptimize(counts);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(milliseconds);
    state.counters["p95_ms"] = milliseconds[static_cast<std::size_t>(0.95 * static_cast<double>(milliseconds.size() - 1))];
}
BENCHMARK(BM_EditKeystrokeIn1MBDraft)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Baseline_PlainTextEditKeystroke(benchmark::State& state)
{
    bench::paintingApplication();
    QPlainTextEdit editor;
    editor.setPlainText(QString::fromStdString(megabyteDraft()));
    editor.resize(820, 560);
    editor.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        typeCharacter(editor);
}
BENCHMARK(BM_Baseline_PlainTextEditKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
