// Cost of a clip detail, from a new descriptor to its detail painted in a 640 × 400 well at 2x
// (laid out, drawn and painted into an image; work the view started, such as a rich text
// conversion, runs before it paints). Each run reports the 95th percentile of its frames as the
// counter `p95_ms`.
//
// - Detail/Code120: 120 lines of analysed code.
// - Detail/Table200x32: a CSV table of 200 rows of 32 cells.
// - Detail/JSON1000: a JSON object of 1,000 members, outlined.
// - Detail/RichText20000: RTF of 20,000 characters, converted.
// - Detail/Text4096: 4,096 characters of text with three search terms marked.
// - OpenMember1000: a click on the chevron of a member of 1,000 children, to the frame that shows
//   them (the member closes again untimed).
// - ScrollTable: one frame of the 200-row table scrolled by a wheel notch, back and forth.
// - RTFConversion1MB: converting 1 MB of RTF (the converter keeps the first 20,000 characters).
// - Baseline_CodeQTextLayout: the 120 lines of code drawn by QPainter with QTextLayout at 2x.
// Run pinned to two cores: taskset -c 0,1 build/release/bench/ClipDetailBenchmark
#include "OffscreenQtApplication.h"

#include "TavloPreviews/DescriptorSamples.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/ClipDetailBody.h"
#include "TavloPreviews/FormattedTextConverter.h"
#include "TavloPreviews/JSONParser.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/RichTextDetail.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/EventRouter.h"
#include "Platform/UI/LayoutDump.h"
#include "Platform/UI/OffscreenRenderer.h"
#include "Platform/UI/QtFonts.h"
#include "Platform/UI/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr ui::Size wellSize{640, 400};
constexpr double paintScale = 2;

ClipSummary benchSummary(ContentKind kind, std::string text, std::optional<Facet> facet = std::nullopt)
{
    return testing::sampleSummary(kind, std::move(text), std::move(facet));
}

std::string codeText()
{
    std::string text;
    for (int line = 0; line < 120; ++line)
        text += "    let value" + std::to_string(line) + " = compute(\"item\", " + std::to_string(line * 7) + ") // step " + std::to_string(line) + "\n";
    return "func run() {\n" + text + "}";
}

std::string tableText()
{
    std::string text;
    for (int row = 0; row < 200; ++row) {
        for (int cell = 0; cell < 32; ++cell)
            text += (cell > 0 ? "," : "") + (row == 0 ? "column" + std::to_string(cell) : std::to_string(row * 31 + cell));
        text += "\n";
    }
    return text;
}

std::string jsonObject(int members)
{
    std::string text = "{";
    for (int member = 0; member < members; ++member)
        text += (member > 0 ? ", " : "") + ("\"key" + std::to_string(member) + "\": " + std::to_string(member));
    return text + "}";
}

std::string rtfOf(std::size_t characters)
{
    std::string body;
    while (body.size() < characters)
        body += "Words in {\\b bold} and {\\i italic}, plain again. ";
    return "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Helvetica;}}\\f0\\fs24 " + body + "}";
}

ClipDescriptor analysed(ClipSummary summary)
{
    ClipAnalysis analysis = ClipAnalysis::analyze(summary);
    return ClipDescriptor(std::move(summary), std::nullopt, std::optional(std::move(analysis)));
}

ClipDescriptor jsonDescriptor(const std::string& text)
{
    ClipAnalysis analysis;
    analysis.json = previews::JSONParser::parse(text);
    return ClipDescriptor(benchSummary(ContentKind::json, text), std::nullopt, std::optional(std::move(analysis)));
}

ClipDescriptor richTextDescriptor(std::size_t characters)
{
    ClipSummary summary = benchSummary(ContentKind::richText, "Words in bold and italic, plain again.");
    ClipDetail detail = testing::detailOf(summary);
    detail.formattedText = FormattedText{"public.rtf", {}};
    const std::string rtf = rtfOf(characters);
    detail.formattedText->data.assign(rtf.begin(), rtf.end());
    return ClipDescriptor(std::move(summary), std::move(detail), std::optional<ClipAnalysis>());
}

// An executor, a measurer and a renderer that keep what earlier frames shaped and cached; made
// before a tree, so that the tasks its views started end on the executor once the tree is gone.
struct Painting {
    Painting() = default;
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    ~Painting() { executor.runUntilIdle(); }

    QGuiApplication& running = offscreenQtApplication();
    ManualExecutor executor;
    ui::QtTextMeasurer measurer;
    ui::OffscreenRenderer renderer{measurer};

    ui::EnvironmentValues environment()
    {
        return ui::EnvironmentValues()
            .with(ui::env::locale, Locale("en_US"))
            .with(previews::env::richTextConversion, RichTextConversion(executor, FormattedTextConverter::convert))
            .with(previews::env::clipPreviewMatchTerms, std::vector<std::string>{"alpha", "gamma", "omega"});
    }

    // Lays out, runs what the views started until nothing is left, draws and paints at 2x.
    ui::RasterImage frame(ui::ViewTree& tree)
    {
        tree.layout(ui::Proposal::exactly(wellSize));
        while (executor.runUntilIdle() > 0)
            tree.layout(ui::Proposal::exactly(wellSize));
        return renderer.render(tree.displayList(), {{0, 0}, wellSize}, {.scale = paintScale, .background = {1, 1, 1, 1}});
    }
};

// Times each iteration by hand and reports the 95th percentile.
class Percentile {
public:
    void add(std::chrono::steady_clock::duration elapsed) { samples_.push_back(std::chrono::duration<double, std::milli>(elapsed).count()); }
    void report(benchmark::State& state)
    {
        if (samples_.empty())
            return;
        std::sort(samples_.begin(), samples_.end());
        state.counters["p95_ms"] = samples_[std::min(samples_.size() - 1, samples_.size() * 95 / 100)];
    }

private:
    std::vector<double> samples_;
};

void detailFrames(benchmark::State& state, const ClipDescriptor& descriptor)
{
    Painting painting;
    Percentile percentile;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ui::ViewTree tree(ClipDetailBody{descriptor}, painting.executor, painting.measurer, painting.environment());
        benchmark::DoNotOptimize(painting.frame(tree));
        percentile.add(std::chrono::steady_clock::now() - start);
    }
    percentile.report(state);
}

std::string textWithTerms()
{
    std::string text;
    const char* words[] = {"alpha", "beta", "gamma", "delta", "omega", "sigma"};
    for (int word = 0; text.size() < 4096; ++word)
        text += std::string(words[word % 6]) + (word % 13 == 12 ? "\n" : " ");
    return text.substr(0, 4096);
}

void BM_Detail_Code120(benchmark::State& state)
{
    detailFrames(state, analysed(benchSummary(ContentKind::code, codeText(), Facet{FacetKind::codeLanguage, "swift"})));
}

void BM_Detail_Table200x32(benchmark::State& state)
{
    detailFrames(state, analysed(benchSummary(ContentKind::text, tableText(), Facet{FacetKind::csv, ""})));
}

void BM_Detail_JSON1000(benchmark::State& state)
{
    detailFrames(state, jsonDescriptor(jsonObject(1000)));
}

void BM_Detail_RichText20000(benchmark::State& state)
{
    detailFrames(state, richTextDescriptor(20'000));
}

void BM_Detail_Text4096(benchmark::State& state)
{
    detailFrames(state, ClipDescriptor(benchSummary(ContentKind::text, textWithTerms()), std::nullopt, std::optional<ClipAnalysis>()));
}

ui::Rect firstTagged(const ui::LayoutDump::Node& node, std::string_view tag)
{
    if (node.testTag == tag)
        return node.frame;
    for (const auto& child : node.children) {
        if (ui::Rect found = firstTagged(child, tag); found.width() > 0)
            return found;
    }
    return {};
}

void click(ui::EventRouter& router, ui::Point point)
{
    router.pointerPressed(point, 1, {});
    router.pointerReleased(point, {});
}

void BM_OpenMember1000(benchmark::State& state)
{
    std::string text = "{\"big\": [";
    for (int element = 0; element < 1000; ++element)
        text += (element > 0 ? ", " : "") + std::to_string(element);
    text += "]}";
    Painting painting;
    const ClipDescriptor descriptor = jsonDescriptor(text);
    ui::ViewTree tree(ClipDetailBody{descriptor}, painting.executor, painting.measurer, painting.environment());
    painting.frame(tree);
    ui::EventRouter router(tree);
    const ui::Rect chevron = firstTagged(tree.dump().root(), "json.chevron");
    const ui::Point centre{chevron.minX() + chevron.width() / 2, chevron.minY() + chevron.height() / 2};
    Percentile percentile;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        click(router, centre);
        benchmark::DoNotOptimize(painting.frame(tree));
        percentile.add(std::chrono::steady_clock::now() - start);
        state.PauseTiming();
        click(router, centre);
        painting.frame(tree);
        state.ResumeTiming();
    }
    percentile.report(state);
}

void BM_ScrollTable(benchmark::State& state)
{
    Painting painting;
    const ClipDescriptor descriptor = analysed(benchSummary(ContentKind::text, tableText(), Facet{FacetKind::csv, ""}));
    ui::ViewTree tree(ClipDetailBody{descriptor}, painting.executor, painting.measurer, painting.environment());
    painting.frame(tree);
    ui::EventRouter router(tree);
    Percentile percentile;
    double direction = 48;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!router.wheel({320, 200}, direction))
            direction = -direction;
        benchmark::DoNotOptimize(painting.frame(tree));
        percentile.add(std::chrono::steady_clock::now() - start);
    }
    percentile.report(state);
}

void BM_RTFConversion1MB(benchmark::State& state)
{
    const std::string rtf = rtfOf(1'000'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormattedTextConverter::convert("public.rtf", rtf));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rtf.size()));
}

void BM_Baseline_CodeQTextLayout(benchmark::State& state)
{
    offscreenQtApplication();
    const QFont mono = ui::qtFont(ui::Font::system(12, ui::Font::Weight::regular, ui::Font::Design::monospaced));
    const QString code = QString::fromStdString(codeText());
    const QStringList lines = code.split(QLatin1Char('\n'));
    Percentile percentile;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QImage image(static_cast<int>(wellSize.width * paintScale), static_cast<int>(wellSize.height * paintScale), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(paintScale);
        image.fill(Qt::white);
        QPainter painter(&image);
        double y = 12;
        for (int index = 0; index < lines.size() && y < wellSize.height; ++index) {
            QTextLayout number(QString::number(index + 1), mono);
            number.beginLayout();
            number.createLine();
            number.endLayout();
            number.draw(&painter, QPointF(12, y));
            QTextLayout layout(lines[index], mono);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            layout.draw(&painter, QPointF(52, y));
            y += 16;
        }
        painter.end();
        benchmark::DoNotOptimize(image);
        percentile.add(std::chrono::steady_clock::now() - start);
    }
    percentile.report(state);
}

BENCHMARK(BM_Detail_Code120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Table200x32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_JSON1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_RichText20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Text4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMember1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RTFConversion1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_CodeQTextLayout)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
