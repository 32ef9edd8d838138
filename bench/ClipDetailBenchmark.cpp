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
// - Detail/<Kind>: a token, a link, an address, a translucent colour, an emoji, a one-time code, an
//   identifier, a date, a phone number, an e-mail address and a file clip of 1,000 files, each
//   from a new descriptor to its detail painted (every scheme counts as handled).
// - ScrollFiles1000: one frame of the 1,000-file list scrolled by a wheel notch, back and forth.
// - SchemeLookupCold: asking the desktop whether "tel" has a handler (what a new scheme costs, off
//   the main thread; `first_ms` is the process's very first ask, which reads the desktop entries);
//   SchemeKnownWarm: the answer once known (what every later button pays on the main thread).
// - Baseline_CodeQTextLayout: the 120 lines of code drawn by QPainter with QTextLayout at 2x.
// - Baseline_TextsQTextLayout: the texts of the colour detail drawn by QPainter with QTextLayout.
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
#include "TavloPreviews/URISchemeHandlerQuery.h"

#include "Platform/Desktop/URISchemeHandlers.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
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
        text += "    let value" + std::to_string(line) + " = compute(\"item\", " + std::to_string(line * 7) + ") // step "
            + std::to_string(line) + "\n";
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
            .with(previews::env::clipPreviewMatchTerms, std::vector<std::string>{"alpha", "gamma", "omega"})
            .with(previews::env::uriSchemeHandlers, URISchemeHandlerQuery::answering({"geo", "mailto", "sms", "tel"}));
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
    void add(std::chrono::steady_clock::duration elapsed)
    {
        samples_.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
    }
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

ClipDescriptor plain(ClipSummary summary, std::optional<ClipDetail> detail = std::nullopt)
{
    return ClipDescriptor(std::move(summary), std::move(detail), std::optional<ClipAnalysis>());
}

ClipDescriptor thousandFiles()
{
    ClipSummary summary = benchSummary(ContentKind::file, "/home/ada/file0.txt");
    ClipDetail detail = testing::detailOf(summary);
    for (int index = 0; index < 1000; ++index)
        detail.fileReferences.push_back(testing::fileReference("/home/ada/report-" + std::to_string(index) + ".pdf", 1'000 + index * 37));
    return plain(std::move(summary), std::move(detail));
}

const std::string tokenText =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJhdXRoLmV4YW1wbGUuY29tIiwic3ViIjoiYWRhIiwiZXhwIjoxNzAwMDAwMDAwfQ.c2lnbmF0dXJl";

void BM_Detail_Token(benchmark::State& state)
{
    detailFrames(state, analysed(benchSummary(ContentKind::text, tokenText, Facet{FacetKind::jwt, ""})));
}
void BM_Detail_Link(benchmark::State& state)
{
    detailFrames(state, plain(benchSummary(ContentKind::link, "https://www.example.com/docs/start?lang=en")));
}
void BM_Detail_Address(benchmark::State& state)
{
    detailFrames(state, plain(benchSummary(ContentKind::address, "1 Main Street, Springfield, IL 62701")));
}
void BM_Detail_Colour(benchmark::State& state)
{
    detailFrames(state, plain(benchSummary(ContentKind::color, "#FF800080", Facet{FacetKind::color, "#FF800080"})));
}
void BM_Detail_Emoji(benchmark::State& state)
{
    detailFrames(state, plain(benchSummary(ContentKind::emoji, "\U0001F44D\U0001F3FD")));
}
void BM_Detail_Identifier(benchmark::State& state)
{
    detailFrames(state, plain(benchSummary(ContentKind::text, "123e4567-e89b-42d3-a456-426614174000", Facet{FacetKind::uuid, ""})));
}
void BM_Detail_OneTimeCode(benchmark::State& state)
{
    ClipSummary code = testing::sampleSummary(ContentKind::text, "482913", std::nullopt, Sensitivity::oneTimeCode);
    code.expiresAt = Timestamp(code.createdAt.milliseconds + 300'000);
    detailFrames(state, plain(std::move(code)));
}
void BM_Detail_Date(benchmark::State& state)
{
    detailFrames(state, plain(benchSummary(ContentKind::date, "Due 2026-12-15 14:30", Facet{FacetKind::date, "2026-12-15 14:30"})));
}
void BM_Detail_Phone(benchmark::State& state)
{
    detailFrames(state, plain(benchSummary(ContentKind::phone, "+49 30 123", Facet{FacetKind::phone, "+49 30 123"})));
}
void BM_Detail_Email(benchmark::State& state)
{
    detailFrames(state, plain(benchSummary(ContentKind::email, "ada@example.com", Facet{FacetKind::email, "ada@example.com"})));
}
void BM_Detail_Files1000(benchmark::State& state)
{
    detailFrames(state, thousandFiles());
}

void BM_SchemeLookupCold(benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(hasURISchemeHandler("tel"));
    state.counters["first_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state)
        benchmark::DoNotOptimize(hasURISchemeHandler("tel"));
}

void BM_SchemeKnownWarm(benchmark::State& state)
{
    const URISchemeHandlerQuery query = URISchemeHandlerQuery::answering({"tel"});
    for (auto _ : state)
        benchmark::DoNotOptimize(query.known("tel"));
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

void scrollFrames(benchmark::State& state, const ClipDescriptor& descriptor)
{
    Painting painting;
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

void BM_ScrollTable(benchmark::State& state)
{
    scrollFrames(state, analysed(benchSummary(ContentKind::text, tableText(), Facet{FacetKind::csv, ""})));
}

void BM_ScrollFiles1000(benchmark::State& state)
{
    scrollFrames(state, thousandFiles());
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
        QImage image(static_cast<int>(wellSize.width * paintScale), static_cast<int>(wellSize.height * paintScale),
                     QImage::Format_ARGB32_Premultiplied);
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

void BM_Baseline_TextsQTextLayout(benchmark::State& state)
{
    offscreenQtApplication();
    const QFont body = ui::qtFont(ui::Font::system(13));
    const QFont mono = ui::qtFont(ui::Font::system(12, ui::Font::Weight::regular, ui::Font::Design::monospaced));
    const std::vector<std::pair<QString, QString>> rows{{"HEX", "#FF800080"},
                                                        {"RGB", "rgb(255 128 0 / 0.5)"},
                                                        {"HSL", "hsl(30 100% 50% / 0.5)"},
                                                        {"OKLCH", "oklch(73.5% 0.183 50.1 / 0.5)"},
                                                        {"Display P3", "color(display-p3 0.915 0.541 0.14 / 0.5)"},
                                                        {"Source", "Color(red: 1.000, green: 0.502, blue: 0.000, opacity: 0.502)"},
                                                        {"On white", "1.6:1 Fail"},
                                                        {"On black", "13.1:1 Pass"}};
    Percentile percentile;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QImage image(static_cast<int>(wellSize.width * paintScale), static_cast<int>(wellSize.height * paintScale),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(paintScale);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(QRectF(12, 12, wellSize.width - 24, 160), QColor(255, 128, 0, 128));
        double y = 188;
        for (const auto& [label, value] : rows) {
            for (const auto& [text, font, x] : {std::tuple{label, body, 12.0}, std::tuple{value, mono, 100.0}}) {
                QTextLayout layout(text, font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                layout.draw(&painter, QPointF(x, y));
            }
            y += 20;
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
BENCHMARK(BM_Detail_Token)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Link)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Address)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Colour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Emoji)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Identifier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_OneTimeCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Date)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Phone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Email)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Detail_Files1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFiles1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeLookupCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchemeKnownWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenMember1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RTFConversion1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_CodeQTextLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_TextsQTextLayout)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
