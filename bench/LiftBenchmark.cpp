// Frames of the Lifts, painted offscreen at 2x into a window of 820 × 560.
// - BM_MergeLiftFirstFrame: the Merge Lift over 50 clips, from opening (the Lift state and the
//   panel model's Lift set) to its first painted frame. Target: within 16 ms.
// - BM_TransformDiffFrame: the Transform Lift's two diff columns of 4,096 characters a side,
//   evaluated anew, laid out and painted. Target: within 16 ms.
// - BM_Baseline_QPainterTexts: the same texts drawn by QPainter directly, line by line, in the
//   same window: what painting the glyphs costs without the view layer.
// - BM_PreviewLiftFirstFrame: the Preview Lift of a text clip listing 4,096 characters of prose,
//   from opening to its first painted frame; each run opens a clip of its own text, so no
//   laid-out text is reused. Target: within 16 ms.
// - BM_EditKeystrokeIn1MBDraft: one letter typed into the Edit Lift's editor holding a 1 MB draft,
//   until the Lift's draft and its header's word count are updated (p95_ms; target: within 16
//   ms), and until that frame is painted (painted_p95_ms).
// - BM_Baseline_PlainTextEditKeystroke: the same keystroke in a bare QPlainTextEdit.
// - BM_FilePreviewFirstFrame: Quick Look of a file in a well of 640 × 420 points, from the well's
//   appearance to the first frame painted with the file's picture: a 12-megapixel JPEG (target:
//   within 150 ms and at most 64 MB growth of the peak resident memory) and a one-page PDF of
//   text (within 150 ms). The read runs on the preview cache's thread pool, the rest on Qt's event
//   loop, as in the application.
// - BM_Baseline_ImagingDecode: the imaging layer alone making the same pictures at the same size
//   (the JPEG's thumbnail, the PDF page drawn).
// Run on two cores (taskset -c 6,7), with the machine's load noted beside the figures.
#include "BenchSupport.h"
#include "PaintedFrame.h"
#include "PreviewPanel.h"
#include "WidgetBenchmarking.h"

#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Imaging/ImageSource.h"
#include "Platform/Imaging/PDFDocument.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/Text/FileURL.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/ZoomableImageWidget.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/PanelLiftLayer.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Preview/FilePreviewWell.h"
#include "TavloSupport/TimeSource.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr int mergedClips = 50;
constexpr std::size_t sideLength = 4096;
constexpr int previewedClips = 60;

UUID numbered(std::uint32_t number)
{
    UUID::Bytes bytes{};
    bytes[0] = 0xD1;
    for (int index = 0; index < 4; ++index)
        bytes[15 - index] = static_cast<std::uint8_t>(number >> (8 * index));
    return UUID(bytes);
}

ClipSummary clipSummary(std::uint32_t number, std::string previewText)
{
    const auto byteSize = static_cast<std::int64_t>(previewText.size());
    return ClipSummary{.id = ClipID(numbered(number)),
                       .kind = ContentKind::text,
                       .title = std::nullopt,
                       .previewText = std::move(previewText),
                       .primaryFacet = std::nullopt,
                       .sourceApp = std::nullopt,
                       .createdAt = Timestamp(0),
                       .lastUsedAt = Timestamp(0),
                       .copyCount = 1,
                       .isPinned = false,
                       .sensitivity = Sensitivity::none,
                       .byteSize = byteSize,
                       .thumbnailKey = std::nullopt,
                       .expiresAt = std::nullopt,
                       .hasRecognizedText = false,
                       .isLocked = false,
                       .isEdited = false};
}

ClipSummary clipSummary(std::uint32_t number)
{
    return clipSummary(number, "merged part " + std::to_string(number));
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

// Prose of exactly the listed length: common words in an order of the clip's own, so no two clips'
// texts (and so none of their laid-out lines) are alike, while the words themselves recur as in
// any language, and the text measurer's shaped words are reused as in a running application.
std::string listedProse(std::uint32_t number)
{
    static constexpr std::array<const char*, 48> vocabulary{
        "the", "of",   "and", "to",  "in",  "is",   "that",  "for",   "it",  "as",   "was",  "with", "be",    "by",  "on",   "not",
        "he",  "this", "are", "or",  "his", "from", "at",    "which", "but", "have", "an",   "had",  "they",  "you", "were", "their",
        "one", "all",  "we",  "can", "her", "has",  "there", "been",  "if",  "more", "when", "will", "would", "who", "so",   "no"};
    std::string text;
    std::uint32_t state = number * 2'654'435'761U + 1;
    for (int word = 0; text.size() < static_cast<std::size_t>(ClipSummary::previewLimit); ++word) {
        state = state * 1'664'525U + 1'013'904'223U;
        text += vocabulary[(state >> 16) % vocabulary.size()];
        text += (word % 11 == 10) ? "\n" : " ";
    }
    text.resize(static_cast<std::size_t>(ClipSummary::previewLimit));
    return text;
}

struct Panel : bench::PreviewPanel {
    Panel() : PreviewPanel(std::make_shared<SystemTimeSource>()) { }

    ~Panel()
    {
        controller.reset();
        main.runUntilIdle();
    }
};

// The open Lift of the panel, as the palette's host places it.
struct OpenLift {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const
    {
        context.observe(controller->app->panel->lift);
        const std::optional<PanelLift> lift = controller->app->panel->lift.get();
        return lift ? ui::View(panelLiftLayer(controller, *lift, false)) : ui::View();
    }
    bool operator==(const OpenLift&) const = default;
};

// The panel's open Lift in a window of 820 × 560, painted one frame per change.
struct LiftWindow {
    explicit LiftWindow(Panel& panel) : panel(panel), widget(ui::View(OpenLift{panel.controller}), panel.main, measurer), frames(widget)
    {
        widget.resize(820, 560);
        widget.show();
        paint();
    }

    void paint()
    {
        frames.settle([this] {
            panel.main.runUntilIdle();
            QCoreApplication::processEvents();
        });
    }

    Panel& panel;
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget;
    bench::PaintedFrame frames;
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
    LiftWindow window(panel);
    for (auto _ : state) {
        panel.controller->lifts().change<MergeLiftState>([&](MergeLiftState& merge) {
            merge.parts = ids;
            merge.preview = "merged";
        });
        panel.controller->lifts().open(PanelLift{PanelLift::Case::merge, ids});
        window.paint();
        state.PauseTiming();
        panel.controller->lifts().close();
        window.paint();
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
    panel.controller->lifts().state.setNotifying(TransformLiftState{.steps = {TransformID{"uppercase"}}, .diff = diff});
    panel.controller->lifts().open(PanelLift{PanelLift::Case::transform, ids});
    LiftWindow window(panel);
    bool flip = false;
    for (auto _ : state) {
        // A change of the Lift state evaluates the body anew, as a new diff arriving does.
        panel.controller->lifts().change<TransformLiftState>(
            [&](TransformLiftState& transform) { transform.chainName = flip ? std::optional<std::string>("Chain") : std::nullopt; });
        flip = !flip;
        window.paint();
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

void BM_PreviewLiftFirstFrame(benchmark::State& state)
{
    bench::paintingApplication();
    Panel panel;
    std::vector<ClipSummary> results;
    for (int number = 1; number <= previewedClips; ++number)
        results.push_back(clipSummary(static_cast<std::uint32_t>(number), listedProse(static_cast<std::uint32_t>(number))));
    panel.app->panel->results.set(results);
    LiftWindow window(panel);
    std::size_t next = 0;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        panel.controller->lifts().open(PanelLift{PanelLift::Case::preview, results[next++ % results.size()].id});
        window.paint();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        panel.controller->lifts().close();
        window.paint();
        state.ResumeTiming();
    }
    std::ranges::sort(milliseconds);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}
BENCHMARK(BM_PreviewLiftFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(previewedClips);

// A megabyte of prose in lines of 80 characters.
std::string megabyteDraft()
{
    const std::string line = "The quick brown fox jumps over the lazy dog and keeps running far away now.\n";
    std::string draft;
    while (draft.size() < 1024 * 1024)
        draft += line;
    return draft;
}

void BM_EditKeystrokeIn1MBDraft(benchmark::State& state)
{
    bench::paintingApplication();
    Panel panel;
    const std::string draft = megabyteDraft();
    const ClipSummary clip = clipSummary(1, draft.substr(0, static_cast<std::size_t>(ClipSummary::previewLimit)));
    panel.app->panel->results.set({clip});
    panel.controller->lifts().state.setNotifying(EditLiftState{.draft = draft, .original = draft, .draftIsWhole = true});
    panel.controller->lifts().open(PanelLift{PanelLift::Case::edit, clip.id});
    LiftWindow window(panel);
    auto* editor = window.widget.findChild<QPlainTextEdit*>();
    if (editor == nullptr) {
        state.SkipWithError("The Edit Lift shows no editor");
        return;
    }
    std::vector<double> updated;
    std::vector<double> painted;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::typeLetter(*editor, 'x');
        // The draft is bound as the key is handled; the Lift's views, its header's word count
        // among them, are evaluated and laid out anew on the main executor.
        panel.main.runUntilIdle();
        updated.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        window.paint();
        painted.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (panel.controller->lifts().current<EditLiftState>().draft.size() != draft.size() + painted.size()) {
        state.SkipWithError("A keystroke did not reach the Lift's draft");
        return;
    }
    std::ranges::sort(updated);
    std::ranges::sort(painted);
    state.counters["p95_ms"] = bench::percentile(updated, 0.95);
    state.counters["painted_p95_ms"] = bench::percentile(painted, 0.95);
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
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::typeLetter(editor, 'x');
        QCoreApplication::processEvents();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(milliseconds);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}
BENCHMARK(BM_Baseline_PlainTextEditKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

// The well's size in points; at 2x its pictures are read 1,280 pixels on their longer side.
constexpr int wellWidth = 640;
constexpr int wellHeight = 420;
constexpr int wellPixels = 2 * wellWidth;

// The files Quick Look opens, written once: a 4000 × 3000 photo-like JPEG, and a letter-sized
// page of text written by Qt's PDF writer, fonts embedded.
struct FilePreviewFiles {
    bench::ScratchFolder folder{"quicklook"};
    std::filesystem::path jpeg = folder.path() / "photo.jpg";
    std::filesystem::path pdf = folder.path() / "letter.pdf";

    FilePreviewFiles()
    {
        testing::writeFile(jpeg, testing::noisePicture(4000, 3000, ".jpg"));
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        painter.setFont(QFont("DejaVu Sans", 11));
        const int line = painter.fontMetrics().lineSpacing();
        for (int row = 0; row < 50; ++row)
            painter.drawText(0, (row + 1) * line,
                             QString("Line %1 of the letter, with words enough to fill the width of a page.").arg(row + 1));
    }

    const std::filesystem::path& file(const std::string& kind) const { return kind == "jpeg" ? jpeg : pdf; }
};

const FilePreviewFiles& filePreviewFiles()
{
    static const FilePreviewFiles files;
    return files;
}

// Ends an event loop once a zoomable image holding a picture has painted: the frame that shows it.
class PictureFrameWatch final : public QObject {
public:
    explicit PictureFrameWatch(QEventLoop& loop) : loop_(loop) { qApp->installEventFilter(this); }
    ~PictureFrameWatch() override { qApp->removeEventFilter(this); }
    PictureFrameWatch(const PictureFrameWatch&) = delete;
    PictureFrameWatch& operator=(const PictureFrameWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (const auto* image = dynamic_cast<const ui::ZoomableImageWidget*>(watched); image != nullptr && !image->image().isNull())
                loop_.quit(); // the loop ends once this paint is done
        return false;
    }

private:
    QEventLoop& loop_;
};

void BM_FilePreviewFirstFrame(benchmark::State& state, const std::string& kind)
{
    bench::paintingApplication();
    const URL url = FileURL::fromPath(filePreviewFiles().file(kind), false);
    ui::QtMainExecutor main;
    const ui::QtTextMeasurer measurer;
    std::vector<double> milliseconds;
    std::int64_t peakGrowth = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from the present size
        const std::int64_t before = bench::statusKilobytes("VmRSS");
        QEventLoop loop;
        const PictureFrameWatch watch(loop);
        bool timedOut = false;
        QTimer::singleShot(std::chrono::seconds(10), &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        const auto start = std::chrono::steady_clock::now();
        ui::ViewWidget widget(ui::View(FilePreviewWell{url, MediaDecoding::shared()}), main, measurer);
        widget.resize(wellWidth, wellHeight);
        widget.show();
        loop.exec();
        const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (timedOut) {
            state.SkipWithError("Quick Look showed no picture within 10 s");
            return;
        }
        milliseconds.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000);
        peakGrowth = std::max(peakGrowth, bench::statusKilobytes("VmHWM") - before);
    }
    std::ranges::sort(milliseconds);
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
    state.counters["peak_rss_growth_MB"] = static_cast<double>(peakGrowth) / 1024.0;
}
BENCHMARK_CAPTURE(BM_FilePreviewFirstFrame, jpeg, std::string("jpeg"))->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK_CAPTURE(BM_FilePreviewFirstFrame, pdf, std::string("pdf"))->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_Baseline_ImagingDecode(benchmark::State& state, const std::string& kind)
{
    bench::paintingApplication();
    const std::filesystem::path& file = filePreviewFiles().file(kind);
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        if (kind == "jpeg") {
            benchmark::DoNotOptimize(ImageSource::fromFile(file)->thumbnail(wellPixels));
            return;
        }
        const testing::Bytes bytes = testing::readFile(file);
        const std::optional<PDFPage> page = PDFDocument::fromBytes(bytes)->page(0);
        const PDFPage::Box box = page->cropBox();
        const double scale = wellPixels / std::max(box.width, box.height);
        benchmark::DoNotOptimize(page->render(static_cast<int>(box.width * scale), static_cast<int>(box.height * scale)));
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}
BENCHMARK_CAPTURE(BM_Baseline_ImagingDecode, jpeg, std::string("jpeg"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_Baseline_ImagingDecode, pdf, std::string("pdf"))->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
