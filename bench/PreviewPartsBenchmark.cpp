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
// Run pinned to two cores: taskset -c 0,1 build/release/bench/PreviewPartsBenchmark
#include "TavloPanelUI/TextDiff.h"
#include "TavloPanelUI/TextDiffTokens.h"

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

BENCHMARK(BM_Baseline_TokenisingBothTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDiff_OneWordChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDiff_ScatteredChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDiff_WithinTheBudget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextDiff_PastTheBudget)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
