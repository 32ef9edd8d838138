// Paste shapes and merging on clipboard-sized content, and the RTF reader on large and hostile
// input.
//
// BM_RTFToPlainText reads 1 MB of LibreOffice Writer RTF (the capture of
// tests/fixtures/clipboard-rtf repeated) into plain text, as the plain-text shape of an RTF clip
// does; BM_RTFScanBaseline finds every "\", "{" and "}" in the same bytes in the same run: the
// least any reader of it must do. BM_ShapesOfHTMLClip asks for the shapes of a 64 KB HTML clip
// and renders it as Markdown, the work between the paste hotkey and the keystroke.
// BM_MergeRichClips merges 100 rich clips of 10 KB with `newline`. BM_NestedGroups reads 1,000,000
// nested "{" and reports the growth of the peak resident memory. Run held to one core
// (taskset -c 2 PasteShapeBenchmark) and read the medians.
#include "BenchSupport.h"

#include "TavloTransforms/PlainTextWriter.h"
#include "TavloTransforms/RTFParser.h"
#include "TavloTransforms/ShapeRenderer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace tavlo {
namespace {

constexpr std::size_t megabyte = 1024 * 1024;

std::string fixture(const std::string& path)
{
    std::ifstream file(std::string(TAVLO_FIXTURES_DIR) + "/" + path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The body of Writer's document (from its first paragraph to its end) repeated inside one header
// to the size.
std::string writerRTF(std::size_t size)
{
    const std::string capture = fixture("clipboard-rtf/libreoffice.rtf");
    const std::size_t bodyStart = capture.find("\\pard");
    const std::string header = capture.substr(0, bodyStart);
    const std::string body = capture.substr(bodyStart, capture.rfind('}') - bodyStart) + "\\par\n";
    std::string rtf = header;
    while (rtf.size() < size)
        rtf += body;
    return rtf + "}";
}

std::string clipHTML(std::size_t size)
{
    const std::string capture = fixture("clipboard-html/chromium.html");
    std::string html;
    while (html.size() < size)
        html += capture;
    return html;
}

PasteboardPayload htmlClip(const std::string& html)
{
    return {{PasteboardItemSnapshot{{{"public.html", {html.begin(), html.end()}}}}}};
}

void BM_RTFToPlainText(benchmark::State& state)
{
    const std::string rtf = writerRTF(megabyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPlainText(RTFParser::blocks(rtf)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_RTFToPlainText)->Unit(benchmark::kMillisecond);

void BM_RTFScanBaseline(benchmark::State& state)
{
    const std::string rtf = writerRTF(megabyte);
    for (auto _ : state) {
        std::size_t special = 0;
        for (std::size_t at = rtf.find_first_of("\\{}"); at != std::string::npos; at = rtf.find_first_of("\\{}", at + 1))
            ++special;
        benchmark::DoNotOptimize(special);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_RTFScanBaseline)->Unit(benchmark::kMillisecond);

void BM_ShapesOfHTMLClip(benchmark::State& state)
{
    const PasteboardPayload clip = htmlClip(clipHTML(64 * 1024));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShapeRenderer::availableShapes(ContentKind::richText, clip));
        benchmark::DoNotOptimize(ShapeRenderer::render(clip, PasteShape::markdown, {}));
    }
}
BENCHMARK(BM_ShapesOfHTMLClip)->Unit(benchmark::kMillisecond);

void BM_MergeRichClips(benchmark::State& state)
{
    const std::vector<PasteboardPayload> clips(100, htmlClip(clipHTML(10 * 1024)));
    const MergeOptions options{MergeOptions::Separator(MergeOptions::Separator::Case::newline), MergeOptions::Order::selection};
    for (auto _ : state)
        benchmark::DoNotOptimize(ShapeRenderer::merge(clips, options));
}
BENCHMARK(BM_MergeRichClips)->Unit(benchmark::kMillisecond);

void BM_NestedGroups(benchmark::State& state)
{
    const std::string rtf(1'000'000, '{');
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::int64_t before = bench::statusKilobytes("VmRSS");
        benchmark::DoNotOptimize(RTFParser::blocks(rtf));
        state.counters["peak_rss_growth_MB"] = static_cast<double>(bench::statusKilobytes("VmHWM") - before) / 1024.0;
    }
}
BENCHMARK(BM_NestedGroups)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
