// The transform engine on clip-sized text, link cleaning on large text, and the template parser
// on hostile text.
//
// BM_Chain runs the chain text.trim, url.clean, lines.sort, lines.unique, escape.json over 100 KB
// of prose, code and 1,000 links, and BM_CaseChain the chain text.trim, case.sentence,
// quotes.smart, lines.wrap:72, lines.number over the same text; BM_ChainBaseline does the least
// any such chain must do to the same text in the same run: a byte-order sort of its lines and one
// SHA-256 of it. BM_ParseHostileTemplate parses 1 MB and 2 MB of runs of "{a:" that never close,
// backslashes and "{{" (each unclosed argument runs to the end of the text, so a parser that walks
// it again from every brace is quadratic), against BM_ScanTemplateForBraces, one count of its "{".
// BM_CleanLinks
// cleans 1 MB holding 10,000 links and 2 MB holding 20,000 (the time should double, not more);
// BM_CleanLinkBeforeParentheses cleans one link followed by 100,000 and 200,000 ")", which a
// recount of the parentheses after each one trimmed would make quadratic. Run it held to one core,
// with the repetitions interleaved so that a change in the machine's load hits both sizes alike
// (taskset -c 2 TransformBenchmark --benchmark_enable_random_interleaving=true), and read the
// medians.
#include "Platform/Crypto/Hasher.h"
#include "TavloSnippets/TemplateParser.h"
#include "TavloTransforms/LinkCleaningRules.h"
#include "TavloTransforms/TransformEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr std::array<const char*, 32> words{"the",      "meeting",  "budget", "review",  "draft",   "deploy", "server",  "lunch",
                                            "ticket",   "report",   "design", "client",  "release", "backup", "travel",  "notes",
                                            "Quarter",  "forecast", "Sprint", "backlog", "invoice", "agenda", "Project", "contract",
                                            "schedule", "approval", "cache",  "index",   "latency", "retry",  "answer",  "question"};

constexpr std::array<const char*, 8> codeLines{
    "    for (const auto& item : items) total += item.price;", "if err != nil { return fmt.Errorf(\"load %s: %w\", path, err) }",
    "def handler(event, context):\treturn {\"status\": 200}",  "SELECT id, name FROM clients WHERE region = 'EU' ORDER BY name;",
    "const url = `${base}/api/v2/items?page=${page}`;",        "    }",
    "let value = cache.get(&key).unwrap_or_default();",        "<div class=\"card\">{{ title }}</div>",
};

constexpr std::array<const char*, 12> hosts{"example.com",      "www.youtube.com",  "open.spotify.com", "www.amazon.de",
                                            "news.example.org", "shop.example.net", "www.facebook.com", "www.linkedin.com",
                                            "en.wikipedia.org", "blog.example.io",  "www.reddit.com",   "docs.example.dev"};

constexpr std::array<const char*, 8> trackers{"utm_source=newsletter", "utm_medium=email", "fbclid=IwAR3x", "si=Qm9vaz",
                                              "gclid=Cj0KCQ",          "ref_src=twsrc",    "mc_cid=4f2",    "_ga=2.1234"};

std::string randomLink(std::mt19937& random)
{
    std::string link = std::string("https://") + hosts[random() % hosts.size()] + "/articles/" + std::to_string(random() % 100'000);
    if (random() % 10 == 0)
        link = "https://www.google.com/url?q=" + std::string("https%3A%2F%2Fexample.com%2Fp%3Fid%3D") + std::to_string(random() % 1000)
            + "%26utm_source%3Dsearch&sa=D&ved=2ahUKE";
    link += "?id=" + std::to_string(random() % 1000);
    for (unsigned count = random() % 3; count > 0; --count)
        link += std::string("&") + trackers[random() % trackers.size()];
    return link;
}

std::string proseLine(std::mt19937& random)
{
    std::string line;
    for (unsigned count = 6 + random() % 10; count > 0; --count) {
        if (!line.empty())
            line += ' ';
        line += words[random() % words.size()];
    }
    return line + ".";
}

// About `size` bytes of prose, code and `links` links, one per line among the others.
std::string sampleText(std::size_t size, std::size_t links)
{
    std::mt19937 random(20'240'501);
    std::vector<std::string> linkLines;
    for (std::size_t index = 0; index < links; ++index)
        linkLines.push_back("See " + randomLink(random) + " for details.");
    std::size_t linkBytes = 0;
    for (const std::string& line : linkLines)
        linkBytes += line.size() + 1;
    std::string text;
    std::size_t nextLink = 0;
    while (text.size() + linkBytes < size || nextLink < linkLines.size()) {
        if (nextLink < linkLines.size() && random() % 2 == 0) {
            linkBytes -= linkLines[nextLink].size() + 1;
            text += linkLines[nextLink++];
        } else {
            text += random() % 3 == 0 ? std::string(codeLines[random() % codeLines.size()]) : proseLine(random);
        }
        text += '\n';
    }
    return text;
}

const TransformEngine& engine()
{
    static const TransformEngine shared(LinkCleaningRules::bundled(), std::nullopt, "UTC");
    return shared;
}

void BM_Chain(benchmark::State& state)
{
    const std::string text = sampleText(100 * 1024, 1000);
    const std::vector<TransformID> chain{{"text.trim"}, {"url.clean"}, {"lines.sort"}, {"lines.unique"}, {"escape.json"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().applyTransform(chain, text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CaseChain(benchmark::State& state)
{
    const std::string text = sampleText(100 * 1024, 1000);
    const std::vector<TransformID> chain{{"text.trim"}, {"case.sentence"}, {"quotes.smart"}, {"lines.wrap:72"}, {"lines.number"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().applyTransform(chain, text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ChainBaseline(benchmark::State& state)
{
    const std::string text = sampleText(100 * 1024, 1000);
    for (auto _ : state) {
        std::vector<std::string_view> lines;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            lines.push_back(std::string_view(text).substr(start, end - start));
            start = end + 1;
        }
        std::sort(lines.begin(), lines.end());
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(Hasher::hash(HashAlgorithm::sha256, bytesOf(text)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CleanLinks(benchmark::State& state)
{
    const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
    const std::string text = sampleText(megabytes * 1024 * 1024, megabytes * 10'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().cleanLinks(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CleanLinkBeforeParentheses(benchmark::State& state)
{
    const std::string text = "https://example.com/a?utm_source=x" + std::string(static_cast<std::size_t>(state.range(0)), ')');
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().cleanLinks(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// About `size` bytes of template text that starts many arguments and closes none: each piece
// leaves no escape pending, so no "}" ever ends an argument and no placeholder is complete.
std::string hostileTemplate(std::size_t size)
{
    constexpr std::array<const char*, 6> pieces{"{a:", "\\{", "{{", "word ", "\\}", "\\\\"};
    std::mt19937 random(20'240'502);
    std::string text;
    while (text.size() < size)
        text += pieces[random() % pieces.size()];
    return text;
}

void BM_ParseHostileTemplate(benchmark::State& state)
{
    const std::string text = hostileTemplate(static_cast<std::size_t>(state.range(0)) * 1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(TemplateParser::parse(text, nullptr));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ScanTemplateForBraces(benchmark::State& state)
{
    const std::string text = hostileTemplate(static_cast<std::size_t>(state.range(0)) * 1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '{'));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Chain)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaseChain)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChainBaseline)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_CleanLinks)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseHostileTemplate)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScanTemplateForBraces)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_CleanLinkBeforeParentheses)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
