// The clip analysis of the previews and its readers, on clips of a megabyte.
//
// BM_AnalyzeJSONClip and BM_AnalyzeCSVClip analyse summaries as the store writes them for a 1 MB
// clip (byteSize 1 MB, the first 4,096 characters as the preview text) and report the p99 time
// (goal: 1 ms, the classification budget). The readers then run over the whole megabyte:
// BM_JSONParser against BM_NlohmannParseBaseline of the same bytes (goal: 2×); BM_CSVTable (goal:
// 30 ms) and BM_TokenizeCpp (goal: 60 ms) against BM_CountLineFeedsBaseline; each at 1 and 2 MB
// (goal: 2 MB at most 2.3× the 1 MB time). BM_Hostile* read 1 MB built to make a naive reader
// quadratic (goal: 100 ms each): a template of "{" only, JSON arrays 128 deep, one JSON string,
// and lines of "[" and of "*a " through the Markdown rendering. BM_AnalysisSize reports the heap
// bytes an analysis holds for a 4,096-character JSON nested 128 deep. Run held to one core
// (taskset -c 2 ClipAnalysisBenchmark) and read the medians.
#include "BenchSupport.h"
#include "HeapCounting.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/CSVTable.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/JSONParser.h"
#include "TavloPreviews/SyntaxRun.h"
#include "TavloPreviews/TemplatePiece.h"
#include "TavloSupport/UUID.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace tavlo {
namespace {

constexpr std::size_t megabyte = 1024 * 1024;

std::size_t sizeOf(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0)) * megabyte;
}

// Records of an address book, as an API returns them, up to `size` bytes and closed.
std::string jsonText(std::size_t size)
{
    std::string json = "[";
    for (int index = 0; json.size() + 200 < size; ++index) {
        if (index > 0)
            json += ",";
        json += "{\"id\": " + std::to_string(index) + ", \"name\": \"Ada Lovelace " + std::to_string(index) + "\", \"email\": \"ada"
            + std::to_string(index)
            + "@example.com\", \"tags\": [\"math\", \"engine\"], "
              "\"active\": true, \"score\": 12.5e-1, \"note\": null}";
    }
    json += "]";
    return json;
}

std::string csvText(std::size_t size)
{
    std::string csv = "id,name,email,city,amount\n";
    for (int index = 0; csv.size() < size; ++index)
        csv += std::to_string(index) + ",\"Lovelace, Ada\",ada" + std::to_string(index) + "@example.com,London,"
            + std::to_string(index * 7 % 1000) + ".50\n";
    csv.resize(size);
    return csv;
}

std::string cppText(std::size_t size)
{
    const std::string chunk = "// Adds the numbers of a list.\n"
                              "template <typename T>\n"
                              "static int sum(const std::vector<T>& values) {\n"
                              "    int total = 0; /* running */\n"
                              "    for (const auto& value : values) { total += value * 0x1F + 1.5e3; }\n"
                              "    printf(\"%d\\n\", total);\n"
                              "    return total;\n"
                              "}\n";
    std::string code;
    while (code.size() < size)
        code += chunk;
    code.resize(size);
    return code;
}

// A clip of `byteSize` bytes as the store lists it: its first 4,096 characters as the preview.
ClipSummary storedSummary(ContentKind kind, std::optional<Facet> facet, const std::string& text)
{
    return ClipSummary{
        .id = ClipID(UUID::random()),
        .kind = kind,
        .title = std::nullopt,
        .previewText = std::string(characterPrefix(text, ClipSummary::previewLimit)),
        .primaryFacet = std::move(facet),
        .sourceApp = std::nullopt,
        .createdAt = Timestamp(0),
        .lastUsedAt = Timestamp(0),
        .copyCount = 1,
        .isPinned = false,
        .sensitivity = Sensitivity::none,
        .byteSize = static_cast<std::int64_t>(text.size()),
        .thumbnailKey = std::nullopt,
        .expiresAt = std::nullopt,
        .hasRecognizedText = false,
        .isLocked = false,
        .isEdited = false,
    };
}

void reportPercentiles(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = bench::percentile(milliseconds, 0.99);
}

void BM_AnalyzeJSONClip(benchmark::State& state)
{
    const ClipSummary summary = storedSummary(ContentKind::json, std::nullopt, jsonText(megabyte));
    reportPercentiles(state, bench::timedRuns(state, [&](std::int64_t) { benchmark::DoNotOptimize(ClipAnalysis::analyze(summary)); }));
}

void BM_AnalyzeCSVClip(benchmark::State& state)
{
    const ClipSummary summary = storedSummary(ContentKind::text, Facet{FacetKind::csv, ""}, csvText(megabyte));
    reportPercentiles(state, bench::timedRuns(state, [&](std::int64_t) { benchmark::DoNotOptimize(ClipAnalysis::analyze(summary)); }));
}

void BM_JSONParser(benchmark::State& state)
{
    const std::string json = jsonText(sizeOf(state));
    if (!previews::JSONParser::parse(json).isValid())
        state.SkipWithError("the records should parse");
    for (auto _ : state)
        benchmark::DoNotOptimize(previews::JSONParser::parse(json));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}

void BM_NlohmannParseBaseline(benchmark::State& state)
{
    const std::string json = jsonText(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(json));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}

void BM_CSVTable(benchmark::State& state)
{
    const std::string csv = csvText(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(CSVTable::parse(csv, true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * csv.size()));
}

void BM_TokenizeCpp(benchmark::State& state)
{
    const std::string code = cppText(sizeOf(state));
    const SyntaxKeywords keywords = SyntaxRun::keywords(SyntaxLanguage::cpp);
    for (auto _ : state)
        benchmark::DoNotOptimize(SyntaxRun::tokenize(codePoints(code), SyntaxLanguage::cpp, keywords));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}

void BM_CountLineFeedsBaseline(benchmark::State& state)
{
    const std::string text = csvText(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_HostileTemplateOfBraces(benchmark::State& state)
{
    const std::string braces(megabyte, '{');
    for (auto _ : state)
        benchmark::DoNotOptimize(TemplatePiece::parse(braces));
}

// A top-level array of arrays nested 127 deep below it: 128 open at once, the most allowed.
void BM_HostileDeepJSONArrays(benchmark::State& state)
{
    const std::string deep = std::string(127, '[') + "0" + std::string(127, ']');
    std::string json = "[";
    while (json.size() + deep.size() + 2 < megabyte)
        json += deep + ",";
    json += deep + "]";
    if (!previews::JSONParser::parse(json).isValid())
        state.SkipWithError("the deep arrays should parse");
    for (auto _ : state)
        benchmark::DoNotOptimize(previews::JSONParser::parse(json));
}

void BM_HostileJSONString(benchmark::State& state)
{
    const std::string json = "\"" + std::string(megabyte, 'a') + "\\u00e9\"";
    for (auto _ : state)
        benchmark::DoNotOptimize(previews::JSONParser::parse(json));
}

void BM_HostileMarkdownBrackets(benchmark::State& state)
{
    const std::string markdown(megabyte, '[');
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipAnalysis::renderMarkdown(markdown));
}

void BM_HostileMarkdownEmphasis(benchmark::State& state)
{
    std::string markdown;
    while (markdown.size() < megabyte)
        markdown += "*a ";
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipAnalysis::renderMarkdown(markdown));
}

// 128 nested arrays around a list of zeros, 4,096 characters in all: every zero is printed on its
// own line, 256 spaces in.
void BM_AnalysisSize(benchmark::State& state)
{
    std::string json = std::string(128, '[') + "0";
    while (json.size() + 2 + 128 <= 4096)
        json += ",0";
    json += std::string(128, ']');
    const ClipSummary summary = storedSummary(ContentKind::json, std::nullopt, json);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bench::startCountingHeap();
        const ClipAnalysis analysis = ClipAnalysis::analyze(summary);
        bytes = bench::stopCountingHeap() + static_cast<std::int64_t>(sizeof(ClipAnalysis));
        benchmark::DoNotOptimize(analysis);
    }
    state.counters["json_characters"] = static_cast<double>(json.size());
    state.counters["analysis_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_AnalyzeJSONClip)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_AnalyzeCSVClip)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_JSONParser)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParseBaseline)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVTable)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeCpp)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLineFeedsBaseline)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileTemplateOfBraces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileDeepJSONArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileJSONString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileMarkdownBrackets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileMarkdownEmphasis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisSize)->Iterations(1);

} // namespace
} // namespace tavlo

// The allocator keeps what is freed for the whole run: returned to the system after every
// iteration, a megabyte of small nodes costs more in page faults than in parsing, and costs it to
// whichever benchmark happens to run first.
int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return tavlo::bench::runBenchmarks(argc, argv);
}
