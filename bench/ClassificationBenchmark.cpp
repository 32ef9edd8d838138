// Classification of copied text by the classifier the application builds (default rules, the
// Linux data detector, Istanbul and Turkish), without a library.
//
// Typical clips: a corpus of what people copy (words, links, addresses, phone numbers, dates,
// one-time codes, messages, prose, code, lists, colours, identifiers, shell commands, and code,
// JSON, XML, YAML, tables, Markdown and stack traces of up to 8 KiB) classified one after the
// other; every call is timed on its own and the counters give the median and 99th percentile
// (at most 1 ms). The baseline in the same run copies each text and checks that it is UTF-8, the
// least capture does with a text.
//
// Large texts: prose, code, one line of text, JSON, XML, YAML and Markdown from 32 KiB to 1 MiB.
// At 32 KiB, the analyser's limit, JSON is validated and XML parsed in full: each shape must stay
// within 5 ms there. Below the rules' limits the time grows with the text; above them (the
// analyser reads 32 KiB, the secret scan 256 KiB) it must stay flat, within 1.2 times the time at
// 256 KiB. The baseline is again the copy and the UTF-8 check of the same text.
//
// Entity expansion: a small XML document whose entities expand without end; expat's limits must
// refuse it within milliseconds.
//
// Adversarial texts: what could make the secret scanner walk a text again and again (runs of
// "password=", of "password=\"" whose quotes each open a value, of a recovery-phrase word whose
// every checksum window fails, of armour openers, of digits and hyphens, of "://", and one base64
// token of the whole length), from 64 KiB to 1 MiB. Each must stay within 100 ms at 1 MiB, within
// 1.2 times its 256 KiB time above the scan limit and within 2.3 times per doubling below it. The
// literal walk over labelled values, which the scanner bounds, is timed once on the 256 KiB
// "password=" text beside the bounded one.
#include "BenchSupport.h"

#include "Platform/Text/UTF8.h"
#include "TavloDetection/Classifier.h"
#include "TavloDetection/SecretScanner.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// Prose with a link and a date now and then, code, one line of words without a line break, and
// documents of the structured shapes.
enum class Shape { prose, code, oneLine, json, xml, yaml, markdown };

// A text of exactly `size` bytes of the shape; JSON and XML documents stay well formed, padded
// with white space before their closing.
std::string structuredText(Shape shape, std::size_t size)
{
    struct Layout {
        std::string_view opening, repeated, closing;
    };
    const Layout layouts[] = {
        {"", "The meeting about the budget review moves to 15.03.2024; notes are at https://example.com/notes. ", ""},
        {"", "    for (std::size_t index = 0; index < clips.size(); ++index)\n        total += clips[index].byteSize;\n", ""},
        {"", "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau ", ""},
        {"[", "{\"id\": 1284, \"name\": \"clip\", \"tags\": [\"a\", \"b\"], \"pinned\": false, \"size\": -1.5e3},\n", "{}]"},
        {"<?xml version=\"1.0\"?>\n<catalog>\n", "  <book id=\"1\"><title>Dune</title><price>9.99</price></book>\n", "</catalog>"},
        {"version: \"3.8\"\n", "service:\n  image: nginx:latest\n  ports:\n    - \"8080:80\"\n", ""},
        {"# Notes\n\n", "## Section\n\nSome **text** with a [link](https://example.com) and `code`.\n\n- item\n- item\n\n",
         "```\nmake run\n```\n"},
    };
    const Layout& layout = layouts[static_cast<int>(shape)];
    std::string text(layout.opening);
    text.reserve(size);
    while (text.size() + layout.repeated.size() + layout.closing.size() <= size)
        text += layout.repeated;
    if (layout.closing.empty()) {
        while (text.size() < size)
            text += layout.repeated;
        text.resize(size);
        return text;
    }
    text.append(size - text.size() - layout.closing.size(), ' ');
    return text + std::string(layout.closing);
}

const std::vector<std::string>& typicalClips()
{
    static const std::vector<std::string> clips{
        "invoice",
        "Thanks!",
        "https://github.com/pemtar/tavlo/pull/1284#discussion_r1538871",
        "www.example.com/pricing",
        "ada.lovelace@example.com",
        "+90 532 123 45 67",
        "(650) 253-0000",
        "15.03.2024 14:30",
        "tomorrow at 10:00",
        "March 15th, 2024 at 9am",
        "2024-03-15T10:30:00+03:00",
        "/home/ada/Documents/report-final.pdf",
        "~/Projects/tavlo/src/TavloDetection",
        "Bağdat Cad. No: 12 Daire 3\nKadıköy/İstanbul",
        "1600 Pennsylvania Avenue NW Washington DC 20500",
        "Your verification code is 482913. Do not share it with anyone.",
        "G-482913",
        "👍 🎉",
        "#1a2b3c",
        "550e8400-e29b-41d4-a716-446655440000",
        "192.168.1.20",
        "git push origin main --force-with-lease",
        "Toplantı yarın 14:30'da, adres: Bağdat Cad. No: 12. Ara beni: 0532 123 45 67.",
        "Hi Ada, could you send me the budget review before the meeting on Friday? The client wants the "
        "numbers by 15 March. Thanks, Grace",
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore "
        "et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut "
        "aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse.",
        "Order 12345 shipped on 2024-03-15, tracking 1Z999AA10123456784, call +1 650-253-0000 or write to "
        "support@example.com; ref 998877, total 12.50 EUR, room 301, floor 3, gate 12B.",
        "- milk\n- eggs\n- bread\n- coffee beans (the good ones)\n- 2 lemons",
        "# Release notes\n\n* Faster search at a million clips\n* Links in captions\n\nSee "
        "https://example.com/notes for more.",
        "{\"name\": \"tavlo\", \"version\": \"0.1.0\", \"tags\": [\"clipboard\", \"linux\"], \"stars\": 1284}",
        "int main(int argc, char** argv)\n{\n    std::vector<std::string> arguments(argv, argv + argc);\n"
        "    for (const auto& argument : arguments)\n        std::cout << argument << '\\n';\n    return 0;\n}\n",
        "def classify(text):\n    if not text.strip():\n        return 'text'\n    return analyze(text)\n",
        "SELECT id, title FROM clip WHERE kind = 'link' ORDER BY created_at DESC LIMIT 60;",
        "rgb(255, 87, 51)",
        "oklch(0.628 0.2577 29.23)",
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
        "v2.4.1",
        "41.0082° N, 28.9784° E",
        "$ docker compose up -d --build",
        "services:\n  web:\n    image: nginx:latest\n    ports:\n      - \"8080:80\"\n  db:\n    image: postgres:16\n",
        "name,email,plan\nAda,ada@example.com,pro\nBob,bob@example.com,free\nGrace,grace@example.com,team\n",
        "<?xml version=\"1.0\"?>\n<catalog>\n  <book id=\"1\"><title>Dune</title></book>\n</catalog>",
        "<div class=\"card\"><p>Hello, <a href=\"/ada\">Ada</a></p></div>",
        "Traceback (most recent call last):\n  File \"/app/main.py\", line 10, in <module>\n    main()\n"
        "ZeroDivisionError: division by zero",
        "Exception in thread \"main\" java.lang.NullPointerException\n    at com.example.App.process(App.java:42)\n"
        "    at com.example.App.main(App.java:10)",
        structuredText(Shape::json, 8 * 1024),
        structuredText(Shape::xml, 8 * 1024),
        structuredText(Shape::yaml, 8 * 1024),
        structuredText(Shape::markdown, 8 * 1024),
        structuredText(Shape::code, 8 * 1024),
        structuredText(Shape::code, 4 * 1024),
    };
    return clips;
}

enum class Adversary { passwordRuns, unclosedQuotes, failingPhrase, armourOpeners, base64Token, digitRuns, schemeRuns };

// A text of exactly `size` bytes of the adversarial shape.
std::string adversarialText(Adversary shape, std::size_t size)
{
    std::string text;
    text.reserve(size + 16);
    if (shape == Adversary::base64Token) {
        static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::mt19937 generator(1);
        text = "eyJ";
        while (text.size() < size)
            text += alphabet[generator() % alphabet.size()];
        return text;
    }
    const std::string_view units[] = {"password=", "password=\"", "abandon ", "-----BEGIN ", "", "1234-5678-", "://"};
    const std::string_view unit = units[static_cast<int>(shape)];
    while (text.size() < size)
        text += unit;
    text.resize(size);
    return text;
}

Classifier& classifier()
{
    static SystemTimeSource time;
    static Classifier instance(DetectionRules::default_(), time, "Europe/Istanbul", "tr-TR");
    return instance;
}

const PasteboardSnapshot& textSnapshot()
{
    static const PasteboardSnapshot snapshot{1, {{{{"public.utf8-plain-text", {}}}}}, {}};
    return snapshot;
}

// Runs `measureOne(iteration)` once per iteration and reports the median and 99th percentile.
template <typename MeasureOne> void measure(benchmark::State& state, MeasureOne measureOne)
{
    const std::vector<double> milliseconds = bench::timedRuns(state, measureOne);
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p99_ms"] = bench::percentile(milliseconds, 0.99);
}

void classifyText(const std::string& text)
{
    benchmark::DoNotOptimize(classifier().classify(textSnapshot(), text, std::nullopt, Timestamp(1'710'493'200'000)));
}

void copyAndCheck(const std::string& text)
{
    std::string copy = text;
    benchmark::DoNotOptimize(isValidUTF8(copy));
    benchmark::DoNotOptimize(copy.data());
}

void BM_ClassifyTypicalClips(benchmark::State& state)
{
    const std::vector<std::string>& clips = typicalClips();
    measure(state, [&](std::int64_t iteration) { classifyText(clips[static_cast<std::size_t>(iteration) % clips.size()]); });
}

void BM_BaselineCopyTypicalClips(benchmark::State& state)
{
    const std::vector<std::string>& clips = typicalClips();
    measure(state, [&](std::int64_t iteration) { copyAndCheck(clips[static_cast<std::size_t>(iteration) % clips.size()]); });
}

// Arguments: the shape (0 prose, 1 code, 2 one line, 3 JSON, 4 XML, 5 YAML, 6 Markdown) and the
// size in KiB.
void BM_ClassifyLargeText(benchmark::State& state)
{
    const std::string text = structuredText(static_cast<Shape>(state.range(0)), static_cast<std::size_t>(state.range(1)) * 1024);
    measure(state, [&](std::int64_t) { classifyText(text); });
}

void BM_BaselineCopyLargeText(benchmark::State& state)
{
    const std::string text = structuredText(static_cast<Shape>(state.range(0)), static_cast<std::size_t>(state.range(1)) * 1024);
    measure(state, [&](std::int64_t) { copyAndCheck(text); });
}

void largeTextArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int shape = 0; shape <= static_cast<int>(Shape::markdown); ++shape) {
        for (int kibibytes : {32, 64, 128, 256, 512, 1024})
            benchmark->Args({shape, kibibytes});
    }
}

// An XML document of 1.2 KiB whose entities would expand to 3 GB: expat's amplification limit
// must refuse it within milliseconds.
void BM_ClassifyEntityExpansion(benchmark::State& state)
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        text += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            text += "&lol" + std::to_string(level - 1) + ";";
        text += "\">\n";
    }
    text += "]>\n<lolz>&lol9;</lolz>";
    measure(state, [&](std::int64_t) { classifyText(text); });
}

// Arguments: the adversarial shape and the size in KiB.
void BM_ClassifyAdversarialText(benchmark::State& state)
{
    const std::string text = adversarialText(static_cast<Adversary>(state.range(0)), static_cast<std::size_t>(state.range(1)) * 1024);
    measure(state, [&](std::int64_t) { classifyText(text); });
}

void adversarialTextArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int shape = 0; shape <= static_cast<int>(Adversary::schemeRuns); ++shape) {
        for (int kibibytes : {64, 128, 256, 512, 1024})
            benchmark->Args({shape, kibibytes});
    }
}

// Argument: whether the value walk is the literal one.
void BM_LabelledSecretsOfPasswordRuns(benchmark::State& state)
{
    const std::string text = adversarialText(Adversary::passwordRuns, 256 * 1024);
    const auto walk = state.range(0) != 0 ? SecretScanner::ValueWalk::literal : SecretScanner::ValueWalk::bounded;
    measure(state, [&](std::int64_t) { benchmark::DoNotOptimize(SecretScanner(text, 4.0, walk).labelledSecrets()); });
}

BENCHMARK(BM_BaselineCopyTypicalClips)->Iterations(6400)->UseRealTime();
BENCHMARK(BM_ClassifyTypicalClips)->Iterations(6400)->UseRealTime();
BENCHMARK(BM_BaselineCopyLargeText)->Apply(largeTextArguments)->Iterations(200)->UseRealTime();
BENCHMARK(BM_ClassifyLargeText)->Apply(largeTextArguments)->Iterations(200)->UseRealTime();
BENCHMARK(BM_ClassifyEntityExpansion)->Iterations(20)->UseRealTime();
BENCHMARK(BM_ClassifyAdversarialText)->Apply(adversarialTextArguments)->Iterations(20)->UseRealTime();
BENCHMARK(BM_LabelledSecretsOfPasswordRuns)->Arg(0)->Iterations(20)->UseRealTime();
BENCHMARK(BM_LabelledSecretsOfPasswordRuns)->Arg(1)->Iterations(1)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
