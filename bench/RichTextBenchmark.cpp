// Rich-text conversion of clipboard-sized markup, and the readers on hostile input.
//
// BM_HTMLToText and BM_HTMLToMarkdown convert 1 MB and 2 MB of clipboard HTML (the Chromium,
// Firefox ESR and LibreOffice captures of tests/fixtures/clipboard-html repeated) as
// "html.toText" and "html.toMarkdown" do; BM_MarkdownToHTML converts the Markdown of that HTML,
// cut to the same sizes, as "markdown.toHTML" does. BM_DecodeEntitiesBaseline runs
// decodeHTMLEntities over the same HTML bytes in the same run: the least any reader of it must do.
// The 2 MB times should be about twice the 1 MB ones.
//
// BM_HostileMarkdown and BM_HostileHTML read 1 MB of input built to make a naive reader quadratic:
// a line of "[", runs of "*a ", backtick runs of rising length and a heading of spaces; 200,000
// nested <div> and one <b> holding " <br>" runs. BM_LooksLikeMarkdownOnBrackets scores a line of
// "[" that ends in "](x **". Run held to one core (taskset -c 2 RichTextBenchmark) and read the medians.
#include "TavloTransforms/HTMLEscaping.h"
#include "TavloTransforms/HTMLParser.h"
#include "TavloTransforms/HTMLWriter.h"
#include "TavloTransforms/MarkdownParser.h"
#include "TavloTransforms/MarkdownWriter.h"
#include "TavloTransforms/PlainTextWriter.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tavlo {
namespace {

constexpr std::size_t megabyte = 1024 * 1024;

std::string fixture(const std::string& name)
{
    std::ifstream file(std::string(TAVLO_FIXTURES_DIR) + "/clipboard-html/" + name, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The three captures repeated up to `size` bytes.
std::string clipboardHTML(std::size_t size)
{
    const std::string captures[] = {fixture("chromium.html"), fixture("firefox.html"), fixture("libreoffice.html")};
    std::string html;
    for (std::size_t index = 0; html.size() < size; ++index)
        html += captures[index % 3];
    html.resize(size);
    return html;
}

std::string markdownText(std::size_t size)
{
    std::string markdown;
    const std::string chunk = renderMarkdown(HTMLParser::blocksFromHTML(clipboardHTML(megabyte / 8))) + "\n\n";
    while (markdown.size() < size)
        markdown += chunk;
    markdown.resize(size);
    return markdown;
}

std::size_t sizeOf(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0)) * megabyte;
}

void BM_HTMLToText(benchmark::State& state)
{
    const std::string html = clipboardHTML(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPlainText(HTMLParser::blocksFromHTML(html)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

void BM_HTMLToMarkdown(benchmark::State& state)
{
    const std::string html = clipboardHTML(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(renderMarkdown(HTMLParser::blocksFromHTML(html)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

void BM_MarkdownToHTML(benchmark::State& state)
{
    const std::string markdown = markdownText(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(renderHTML(MarkdownParser::blocks(markdown)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markdown.size()));
}

void BM_DecodeEntitiesBaseline(benchmark::State& state)
{
    const std::string html = clipboardHTML(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeHTMLEntities(html));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

std::string repeated(std::string_view unit, std::size_t size)
{
    std::string text;
    while (text.size() < size)
        text += unit;
    return text;
}

std::string risingBacktickRuns(std::size_t size)
{
    std::string text;
    for (std::size_t length = 1; text.size() < size; ++length)
        text += std::string(length, '`') + "a";
    return text;
}

enum HostileMarkdown { brackets, emphasisOpeners, backtickRuns, headingSpaces };

void BM_HostileMarkdown(benchmark::State& state)
{
    std::string markdown;
    switch (state.range(0)) {
    case brackets:
        markdown = std::string(megabyte, '[');
        state.SetLabel("a line of [");
        break;
    case emphasisOpeners:
        markdown = repeated("*a ", megabyte);
        state.SetLabel("*a runs");
        break;
    case backtickRuns:
        markdown = risingBacktickRuns(megabyte);
        state.SetLabel("backtick runs of rising length");
        break;
    case headingSpaces:
        markdown = "# x" + std::string(megabyte, ' ') + "y";
        state.SetLabel("# followed by spaces");
        break;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(renderHTML(MarkdownParser::blocks(markdown)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markdown.size()));
}

enum HostileHTML { nestedDivisions, lineBreakRuns };

void BM_HostileHTML(benchmark::State& state)
{
    std::string html;
    switch (state.range(0)) {
    case nestedDivisions:
        html = repeated("<div>", 200'000 * 5);
        state.SetLabel("200,000 nested <div>");
        break;
    case lineBreakRuns:
        html = "<b>" + repeated(" <br>", megabyte);
        state.SetLabel("one <b> holding \" <br>\" runs");
        break;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPlainText(HTMLParser::blocksFromHTML(html)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

void BM_LooksLikeMarkdownOnBrackets(benchmark::State& state)
{
    // Ending in "](" and "**" so that neither the link scan nor the strong one is skipped.
    const std::string text = std::string(megabyte - 6, '[') + "](x **";
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkdownParser::looksLikeMarkdown(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_HTMLToText)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_HTMLToMarkdown)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MarkdownToHTML)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DecodeEntitiesBaseline)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_HostileMarkdown)
    ->DenseRange(brackets, headingSpaces)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HostileHTML)
    ->DenseRange(nestedDivisions, lineBreakRuns)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LooksLikeMarkdownOnBrackets)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
