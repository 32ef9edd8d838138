// Cost of the preview parts.
//
// Text diff of two texts of 20,000 tokens (10,000 words of five to eight letters between single
// spaces), with the memory one diff takes at its peak reported as a counter: the growth of the
// process's resident set over one diff, its high-water mark reset before (the trace is reserved
// whole and touched only as far as the search goes, so what it reserves is not what it uses):
// - Baseline, TokenisingBothTexts: cutting both texts into tokens, which every diff does first.
// - OneWordChanged: one word in the middle replaced.
// - ScatteredChanges: 1,000 words replaced, evenly spread (edit distance 2,000).
// - WithinTheBudget: as many words replaced as the trace budget allows (edit distance at the
//   largest the budget holds), the dearest diff that still compares tokens.
// - PastTheBudget: two unrelated texts; the search gives up when the trace would pass the
//   budget and the diff is the whole texts replaced.
//
// Bitmap thumbnails: 60 bitmaps of 256 × 256 pixels (as the thumbnail service hands them) shown
// by image views of 128 × 128 points in a grid of 10 by 6, laid out, drawn and painted at 2x:
// - Thumbnails_Frame: the view tree, with the renderer's caches warm, as from the second frame on.
// - Baseline, Thumbnails_DirectPainting: the same bitmaps wrapped as images once and drawn into
//   the same rectangles by plain QPainter calls.
//
// Snippet bodies: 60 bodies of two to four lines with two or three placeholders each, as the
// card style lays them out (words and pills, at most four lines, in a body of 204 × 88 points
// faded over its last 16), in a grid of 6 by 10 painted at 2x:
// - SnippetBodies_Frame: every body evaluated anew (each frame hands the tree other bodies), laid
//   out, drawn and painted.
// - Baseline, SnippetBodies_DirectPainting: the same bodies by plain QPainter calls: the text
//   wrapped into the body's rectangle and a rounded rectangle per placeholder, with no view tree.
// - SnippetCards_Frame: the same bodies as whole snippet cards of the comfortable density
//   (208 x 128 points, the body in the card frame's text inset, faded over its last 16 points),
//   evaluated, laid out and painted likewise.
// Run pinned to two cores: taskset -c 0,1 build/release/bench/PreviewPartsBenchmark
#include "OffscreenQtApplication.h"

#include "TavloPanelUI/Lifts/TextDiff.h"
#include "TavloPanelUI/Lifts/TextDiffTokens.h"
#include "TavloPreviews/FadingEdge.h"
#include "TavloPreviews/SnippetPreview.h"
#include "TavloPreviews/TemplatePiece.h"
#include "TavloPreviews/TemplateText.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr std::size_t wordCount = 10'000; // 19,999 tokens with the spaces between them

std::vector<std::string> randomWords(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> length(5, 8);
    std::vector<std::string> words(count);
    for (std::string& word : words) {
        for (int index = length(random); index > 0; --index)
            word += static_cast<char>(letter(random));
    }
    return words;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

// The words with `changes` of them, evenly spread, replaced by words of upper-case letters,
// which no original word equals.
std::string withChanges(std::vector<std::string> words, std::size_t changes)
{
    for (std::size_t change = 0; change < changes; ++change) {
        std::string& word = words[(2 * change + 1) * words.size() / (2 * changes)];
        std::transform(word.begin(), word.end(), word.begin(), [](char letter) { return static_cast<char>(letter - 'a' + 'A'); });
    }
    return joined(words);
}

// A field of /proc/self/status, in kilobytes.
double statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size()));
    }
    return 0;
}

void diffBenchmark(benchmark::State& state, const std::string& before, const std::string& after)
{
    std::size_t runs = 0;
    for (auto _ : state) {
        TextDiff diff = TextDiff::diff(before, after);
        runs = diff.runs.size();
        benchmark::DoNotOptimize(diff);
    }
    malloc_trim(0); // what earlier diffs freed goes back, so that this one's pages count
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the high-water mark to the resident set
    const double start = statusKilobytes("VmRSS:");
    benchmark::DoNotOptimize(TextDiff::diff(before, after));
    state.counters["peak_MB"] = (statusKilobytes("VmHWM:") - start) / 1024.0;
    state.counters["runs"] = static_cast<double>(runs);
}

const std::vector<std::string>& words()
{
    static const std::vector<std::string> shared = randomWords(wordCount, 62);
    return shared;
}

void BM_Baseline_TokenisingBothTexts(benchmark::State& state)
{
    const std::string before = joined(words());
    const std::string after = withChanges(words(), 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextDiffTokens::split(before));
        benchmark::DoNotOptimize(TextDiffTokens::split(after));
    }
}

void BM_TextDiff_OneWordChanged(benchmark::State& state)
{
    diffBenchmark(state, joined(words()), withChanges(words(), 1));
}

void BM_TextDiff_ScatteredChanges(benchmark::State& state)
{
    diffBenchmark(state, joined(words()), withChanges(words(), 1'000));
}

void BM_TextDiff_WithinTheBudget(benchmark::State& state)
{
    diffBenchmark(state, joined(words()), withChanges(words(), TextDiff::maximumEditDistance / 2));
}

void BM_TextDiff_PastTheBudget(benchmark::State& state)
{
    diffBenchmark(state, joined(words()), joined(randomWords(wordCount, 63)));
}

constexpr int thumbnailPixels = 256;
constexpr double thumbnailPoints = 128;
constexpr int gridColumns = 10;
constexpr int gridRows = 6;
constexpr double paintScale = 2;
constexpr ui::Size gridSize{gridColumns * thumbnailPoints, gridRows* thumbnailPoints};

QGuiApplication& application()
{
    return offscreenQtApplication();
}

// Opaque gradients, a different one per bitmap, premultiplied RGBA with rows from the top.
std::vector<std::shared_ptr<const RGBABitmap>> thumbnailBitmaps()
{
    std::vector<std::shared_ptr<const RGBABitmap>> bitmaps;
    for (int index = 0; index < gridColumns * gridRows; ++index) {
        auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{thumbnailPixels, thumbnailPixels, thumbnailPixels * 4, {}});
        bitmap->pixels.reserve(static_cast<std::size_t>(thumbnailPixels * thumbnailPixels * 4));
        for (int y = 0; y < thumbnailPixels; ++y) {
            for (int x = 0; x < thumbnailPixels; ++x) {
                for (int channel : {x, y, index * 4, 255})
                    bitmap->pixels.push_back(static_cast<std::uint8_t>(channel));
            }
        }
        bitmaps.push_back(std::move(bitmap));
    }
    return bitmaps;
}

ui::View thumbnailGrid(const std::vector<ui::Image>& images)
{
    std::vector<ui::View> rows;
    for (int row = 0; row < gridRows; ++row) {
        std::vector<ui::View> cells;
        for (int column = 0; column < gridColumns; ++column)
            cells.push_back(ui::ImageView(images[static_cast<std::size_t>(row * gridColumns + column)], ui::ImageSizing::fill)
                                .frame(ui::FixedFrame{thumbnailPoints, thumbnailPoints})
                                .clipped());
        rows.push_back(ui::GridRow(std::move(cells)));
    }
    return ui::Grid(ui::GridLayout{.horizontalSpacing = 0, .verticalSpacing = 0}, std::move(rows));
}

void BM_Thumbnails_Frame(benchmark::State& state)
{
    application();
    std::vector<ui::Image> images;
    for (auto& bitmap : thumbnailBitmaps())
        images.push_back(ui::Image::fromBitmap(bitmap));
    ManualExecutor executor;
    ui::QtTextMeasurer measurer;
    ui::OffscreenRenderer renderer(measurer);
    ui::ViewTree tree(thumbnailGrid(images), executor, measurer);
    const auto frame = [&] {
        tree.setRoot(thumbnailGrid(images));
        tree.layout(ui::Proposal::exactly(gridSize));
        return renderer.render(tree.displayList(), {{0, 0}, gridSize}, {.scale = paintScale, .background = {1, 1, 1, 1}});
    };
    frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(frame());
}

void BM_Baseline_Thumbnails_DirectPainting(benchmark::State& state)
{
    application();
    const std::vector<std::shared_ptr<const RGBABitmap>> bitmaps = thumbnailBitmaps();
    std::vector<QImage> images;
    for (const auto& bitmap : bitmaps)
        images.emplace_back(bitmap->pixels.data(), bitmap->width, bitmap->height, static_cast<qsizetype>(bitmap->bytesPerRow),
                            QImage::Format_RGBA8888_Premultiplied);
    for (auto _ : state) {
        QImage target(static_cast<int>(gridSize.width * paintScale), static_cast<int>(gridSize.height * paintScale),
                      QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(paintScale);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int index = 0; index < gridColumns * gridRows; ++index) {
            const QRectF cell((index % gridColumns) * thumbnailPoints, (index / gridColumns) * thumbnailPoints, thumbnailPoints,
                              thumbnailPoints);
            painter.drawImage(cell, images[static_cast<std::size_t>(index)]);
        }
        painter.end();
        benchmark::DoNotOptimize(target);
    }
}

constexpr int bodyColumns = 6;
constexpr int bodyRows = 10;
constexpr ui::Size bodySize{204, 88};
constexpr double bodyGap = 8;
constexpr ui::Size bodiesSize{bodyColumns * (bodySize.width + bodyGap), bodyRows*(bodySize.height + bodyGap)};

// Sixty bodies; `variant` changes every one of them, so a new variant evaluates every body anew.
std::vector<std::string> snippetBodies(int variant)
{
    static const char* const forms[] = {
        "Hi {input:Name},\nthanks for your message of {date}. I will get back to you by {choice:Monday|Friday}.\n{snippet:signature}",
        "Meeting notes {date:yyyy-MM-dd}\nAttendees: {input:People}\nNext steps {cursor}",
        "{clipboard}\n-- pasted at {time} from the clipboard, checked by {input:Reviewer}",
    };
    std::vector<std::string> bodies;
    for (int index = 0; index < bodyColumns * bodyRows; ++index)
        bodies.push_back(std::string(forms[index % 3]) + " #" + std::to_string(variant * 100 + index));
    return bodies;
}

ui::View snippetBodiesGrid(const std::vector<std::string>& bodies)
{
    std::vector<ui::View> rows;
    for (int row = 0; row < bodyRows; ++row) {
        std::vector<ui::View> cells;
        for (int column = 0; column < bodyColumns; ++column) {
            const std::string& body = bodies[static_cast<std::size_t>(row * bodyColumns + column)];
            cells.push_back(ui::View(TemplateText{TemplatePiece::parse(body), false, 4})
                                .frame(ui::FrameLimits{.minWidth = bodySize.width,
                                                       .maxWidth = bodySize.width,
                                                       .minHeight = bodySize.height,
                                                       .maxHeight = bodySize.height,
                                                       .alignment = ui::Alignment::topLeading})
                                .modifier(FadingEdge{ui::Edge::bottom, 16, true})
                                .clipped());
        }
        rows.push_back(ui::GridRow(std::move(cells)));
    }
    return ui::Grid(ui::GridLayout{.alignment = ui::Alignment::topLeading, .horizontalSpacing = bodyGap, .verticalSpacing = bodyGap},
                    std::move(rows));
}

constexpr ui::Size cardSize{208, 128};
constexpr ui::Size cardsSize{bodyColumns * (cardSize.width + bodyGap), bodyRows*(cardSize.height + bodyGap)};

ui::View snippetCardsGrid(const std::vector<std::string>& bodies)
{
    std::vector<ui::View> rows;
    for (int row = 0; row < bodyRows; ++row) {
        std::vector<ui::View> cells;
        for (int column = 0; column < bodyColumns; ++column) {
            Snippet snippet{.id = SnippetID(UUID::random()),
                            .title = "Snippet",
                            .body = bodies[static_cast<std::size_t>(row * bodyColumns + column)],
                            .abbreviation = std::nullopt,
                            .folder = std::nullopt,
                            .useCount = 0,
                            .modifiedAt = Timestamp(0),
                            .richText = std::nullopt,
                            .pinboards = {},
                            .tags = {},
                            .sortOrder = std::nullopt};
            cells.push_back(previews::SnippetPreview{std::move(snippet), PreviewStyle::card});
        }
        rows.push_back(ui::GridRow(std::move(cells)));
    }
    return ui::Grid(ui::GridLayout{.alignment = ui::Alignment::topLeading, .horizontalSpacing = bodyGap, .verticalSpacing = bodyGap},
                    std::move(rows));
}

// Each frame hands the tree the other set of bodies, so every one is evaluated anew.
void snippetFrames(benchmark::State& state, ui::View (*grid)(const std::vector<std::string>&), ui::Size size)
{
    application();
    const std::vector<std::string> bodies[] = {snippetBodies(0), snippetBodies(1)};
    ManualExecutor executor;
    ui::QtTextMeasurer measurer;
    ui::OffscreenRenderer renderer(measurer);
    ui::ViewTree tree(grid(bodies[0]), executor, measurer);
    int frame = 0;
    const auto paint = [&] {
        tree.setRoot(grid(bodies[++frame % 2]));
        tree.layout(ui::Proposal::exactly(size));
        return renderer.render(tree.displayList(), {{0, 0}, size}, {.scale = paintScale, .background = {1, 1, 1, 1}});
    };
    paint();
    for (auto _ : state)
        benchmark::DoNotOptimize(paint());
}

void BM_SnippetBodies_Frame(benchmark::State& state)
{
    snippetFrames(state, snippetBodiesGrid, bodiesSize);
}

void BM_SnippetCards_Frame(benchmark::State& state)
{
    snippetFrames(state, snippetCardsGrid, cardsSize);
}

void BM_Baseline_SnippetBodies_DirectPainting(benchmark::State& state)
{
    application();
    ui::QtTextMeasurer measurer; // registers the fonts
    const std::vector<std::string> bodies = snippetBodies(0);
    const QFont text = ui::qtFont(ui::Font::system(12));
    const QFont pill = ui::qtFont(ui::Font::system(11));
    for (auto _ : state) {
        QImage target(static_cast<int>(bodiesSize.width * paintScale), static_cast<int>(bodiesSize.height * paintScale),
                      QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(paintScale, paintScale);
        for (std::size_t index = 0; index < bodies.size(); ++index) {
            const QRectF cell(static_cast<double>(index % bodyColumns) * (bodySize.width + bodyGap),
                              static_cast<double>(index / bodyColumns) * (bodySize.height + bodyGap), bodySize.width, bodySize.height);
            double pillX = cell.left();
            for (const TemplatePiece& piece : TemplatePiece::parse(bodies[index])) {
                if (piece.isLiteral())
                    continue;
                QPainterPath capsule;
                capsule.addRoundedRect(QRectF(pillX, cell.bottom() - 16, 60, 16), 8, 8);
                painter.fillPath(capsule, QColor(220, 230, 250));
                painter.setFont(pill);
                painter.drawText(QRectF(pillX, cell.bottom() - 16, 60, 16), Qt::AlignCenter, QStringLiteral("Field"));
                pillX += 64;
            }
            painter.setFont(text);
            painter.drawText(cell.adjusted(0, 0, 0, -16), Qt::TextWordWrap, QString::fromStdString(bodies[index]));
        }
        painter.end();
        benchmark::DoNotOptimize(target);
    }
}

BENCHMARK(BM_Baseline_SnippetBodies_DirectPainting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnippetBodies_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnippetCards_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_Thumbnails_DirectPainting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Thumbnails_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_TokenisingBothTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDiff_OneWordChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDiff_ScatteredChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDiff_WithinTheBudget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDiff_PastTheBudget)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
