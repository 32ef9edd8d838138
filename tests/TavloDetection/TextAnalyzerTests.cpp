// The text analyser's cascade: what each switch hands on, the size limits of its stages, the
// whole-text data detection, facet collection and the token scan.
#include "TavloDetection/LiteralMatching.h"
#include "TavloDetection/ScriptedDataDetector.h"
#include "TavloDetection/TextAnalyzer.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using testing::dateResult;
using testing::ScriptedDataDetector;
using Analysis = TextAnalyzer::Analysis;

using testing::moments::noon;

TextAnalyzer analyzer(DetectionRules rules = DetectionRules::default_(),
                      std::shared_ptr<const DataDetector> detector = std::make_shared<ScriptedDataDetector>())
{
    const Calendar calendar("Europe/Istanbul", "tr-TR");
    return TextAnalyzer{std::move(rules), std::make_shared<DataDetection>(std::move(detector), calendar),
                        DateRecognizer{noon, calendar, false}};
}

DetectionRules without(Detector detector)
{
    DetectionRules rules = DetectionRules::default_();
    rules.disabledDetectors.insert(detector);
    return rules;
}

Analysis text(std::vector<Facet> facets = {})
{
    return Analysis{ContentKind::text, std::move(facets)};
}

TEST(TextAnalyzer, EachSwitchHandsTheTextToTheNextStage)
{
    struct Case {
        std::string text;
        Detector detector;
        Analysis enabled;
        Analysis disabled;
    };
    const Case cases[] = {
        {"👍 🎉", Detector::emoji, {ContentKind::emoji, {}}, text()},
        {"ada@example.com", Detector::email, {ContentKind::email, {{FacetKind::email, "ada@example.com"}}}, text()},
        {"tel:+905321234567",
         Detector::phone,
         {ContentKind::phone, {{FacetKind::phone, "+905321234567"}}},
         {ContentKind::link, {{FacetKind::link, "tel:+905321234567"}}}},
        {"https://example.com/a", Detector::link, {ContentKind::link, {{FacetKind::link, "https://example.com/a"}}}, text()},
        {"/usr/local/bin", Detector::filePath, {ContentKind::filePath, {{FacetKind::filePath, "/usr/local/bin"}}}, text()},
        {"15.03.2024", Detector::date, {ContentKind::date, {{FacetKind::date, "2024-03-15"}}}, text()},
        {"0532 123 45 67", Detector::phone, {ContentKind::phone, {{FacetKind::phone, "05321234567"}}}, text()},
        {"Hauptstraße 5, 10115 Berlin",
         Detector::address,
         {ContentKind::address, {{FacetKind::address, "Hauptstraße 5, 10115 Berlin"}}},
         text()},
        {"Mail ada@example.com or see www.example.com", Detector::email,
         text({{FacetKind::link, "https://www.example.com"}, {FacetKind::email, "ada@example.com"}}),
         text({{FacetKind::link, "https://www.example.com"}})},
        {"Mail ada@example.com or see www.example.com", Detector::link,
         text({{FacetKind::link, "https://www.example.com"}, {FacetKind::email, "ada@example.com"}}),
         text({{FacetKind::email, "ada@example.com"}})},
        {"Server 10.0.0.1 has id 550E8400-E29B-41D4-A716-446655440000.", Detector::identifier,
         text({{FacetKind::ipAddress, "10.0.0.1"}, {FacetKind::uuid, "550e8400-e29b-41d4-a716-446655440000"}}), text()},
        {"The colour is #1a2b3c, not #ABx or #123456", Detector::color, text({{FacetKind::color, "#1A2B3C"}}), text()},
        // The "tel " form is a telephone link to the analyser but no label to the phone test.
        {"tel 0532 123 45 67", Detector::phone, text(), text()},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text + " without " + std::string(rawValue(testCase.detector)));
        EXPECT_EQ(analyzer().analyze(testCase.text), testCase.enabled);
        EXPECT_EQ(analyzer(without(testCase.detector)).analyze(testCase.text), testCase.disabled);
    }

    DetectionRules noBareHex = DetectionRules::default_();
    noBareHex.treatHexAsColor = false;
    EXPECT_EQ(analyzer(noBareHex).analyze("The colour is #1a2b3c"), text());
}

TEST(TextAnalyzer, ShortAndOverLongTextsTakeTheirOwnStages)
{
    const std::string link = "https://example.com/";
    const std::string shortLink = link + std::string(2048 - link.size(), 'a');
    EXPECT_EQ(analyzer().analyze(shortLink).kind, ContentKind::link);
    // One byte more skips the single-text tests; the link is still collected from the text.
    EXPECT_EQ(analyzer().analyze(shortLink + "a"), text({{FacetKind::link, shortLink + "a"}}));

    const std::string frame = "  {" + std::string(40000, 'x') + "}\n";
    EXPECT_EQ(analyzer().analyze(frame), (Analysis{ContentKind::json, {{FacetKind::json, "object"}}}));
    EXPECT_EQ(analyzer().analyze("[" + std::string(40000, ',') + "]").facets, (std::vector<Facet>{{FacetKind::json, "array"}}));
    EXPECT_EQ(analyzer().analyze("<" + std::string(40000, 'x') + ">").kind, ContentKind::code);
    EXPECT_EQ(analyzer(without(Detector::structuredData)).analyze(frame), text());
    EXPECT_EQ(analyzer().analyze(std::string(32768, ' ') + "{}"), text());
    EXPECT_EQ(analyzer().analyze(" \n\t "), text());

    // The cut falls inside "ş": the analysed prefix ends in U+FFFD, never in half a character.
    DetectionRules tight = DetectionRules::default_();
    tight.maxTextLengthForDeepDetection = 24;
    EXPECT_EQ(analyzer(tight).analyze("see https://example.com ş and more"), text({{FacetKind::link, "https://example.com"}}));
}

TEST(TextAnalyzer, TakesADataDetectorMatchThatCoversTheWholeText)
{
    const std::string hundred(100, 'x');
    const auto covering = [&](std::size_t units) {
        return analyzer(DetectionRules::default_(),
                        std::make_shared<ScriptedDataDetector>(std::vector{dateResult(0, units, noon.milliseconds)}))
            .analyze(hundred);
    };
    EXPECT_EQ(covering(85), (Analysis{ContentKind::date, {{FacetKind::date, "2024-03-15"}}}));
    // 84 % is not the whole text: the match is only collected as a facet.
    EXPECT_EQ(covering(84), text({{FacetKind::date, "2024-03-15"}}));

    // Digits and separators alone never reach the detector in the whole-text stage; a line feed
    // counts as another character.
    auto detector = std::make_shared<ScriptedDataDetector>(std::vector{dateResult(0, 14, noon.milliseconds)});
    EXPECT_EQ(analyzer(DetectionRules::default_(), detector).analyze("15/03/24 14:30").kind, ContentKind::text);
    EXPECT_EQ(analyzer(DetectionRules::default_(), detector).analyze("15/03/24\n14:30").kind, ContentKind::date);
    EXPECT_EQ(analyzer(without(Detector::date), detector).analyze("15/03/24\n14:30"), text());
}

TEST(TextAnalyzer, CollectsAtMostEightLinksAndTwelveFacets)
{
    std::string mixed;
    for (int index = 0; index < 20; ++index)
        mixed += "https://site" + std::to_string(index) + ".example.com user" + std::to_string(index) + "@example.com ";
    const Analysis many = analyzer().analyze(mixed);
    ASSERT_EQ(many.facets.size(), 12u);
    EXPECT_EQ(std::ranges::count(many.facets, FacetKind::link, &Facet::kind), 8);
    EXPECT_EQ(many.facets[8], (Facet{FacetKind::email, "user0@example.com"}));

    EXPECT_EQ(analyzer().analyze("https://a.com and again https://a.com"), text({{FacetKind::link, "https://a.com"}}));
}

TEST(TextAnalyzer, ScansTokensThatStandAlone)
{
    const std::pair<std::string, std::vector<Facet>> cases[] = {
        {"Reached 192.168.1.20.", {{FacetKind::ipAddress, "192.168.1.20"}}},
        {"colour=#FfA and (#abcd)", {{FacetKind::color, "#FFFFAA"}, {FacetKind::color, "#AABBCCDD"}}},
        {"#abx is a word, #123456 has no letter", {}},
        {"id:{550e8400-e29b-41d4-a716-446655440000}", {}}, // a brace starts no token
        {"at [fe80::1/64]", {{FacetKind::ipAddress, "fe80::1/64"}}},
        {"version 1.2.3 is no address", {}},
    };
    for (const auto& [line, facets] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(analyzer().analyze(line), text(facets));
    }
}

// What people copy, as the analyser sees it with no data-detector finds: one row per clip.
TEST(TextAnalyzer, ClassifiesACorpusOfRealClips)
{
    const std::string jwt = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkFkYSJ9."
                            "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c";
    const std::string readme = "# Tavlo\n\nA clipboard manager for the Linux desktop.\n\n## Install\n\n```sh\n"
                               "make run\n```\n\n| Key | Action |\n|-----|--------|\n| Ctrl+Alt+V | Open the panel |\n";
    const auto code = [](std::string_view language) {
        return Analysis{ContentKind::code, {{FacetKind::codeLanguage, std::string(language)}}};
    };
    const auto trace = [](std::string_view language) {
        return Analysis{ContentKind::code, {{FacetKind::stackTrace, std::string(language)}}};
    };
    const auto identifier = [](FacetKind kind, std::string value) { return text({{kind, std::move(value)}}); };
    const auto color = [](std::string value) { return Analysis{ContentKind::color, {{FacetKind::color, std::move(value)}}}; };
    const std::pair<std::string, Analysis> corpus[] = {
        {"import SwiftUI\n\nstruct ContentView: View {\n    @State private var count = 0\n\n"
         "    var body: some View {\n        Button(\"Tap\") { count += 1 }\n    }\n}\n",
         code("swift")},
        {"def greet(name):\n    if not name:\n        return None\n    print(f\"Hello, {name}\")\n", code("python")},
        {"package main\n\nimport \"fmt\"\n\nfunc main() {\n\tx := 42\n\tfmt.Println(x)\n}\n", code("go")},
        {"fn main() {\n    let mut v: Vec<i32> = Vec::new();\n    v.push(1);\n    println!(\"{:?}\", v);\n}\n", code("rust")},
        {"SELECT id, name FROM users WHERE active = 1 ORDER BY name;", code("sql")},
        {"interface User {\n  id: number;\n  name: string;\n}\n\nexport function greet(user: User): void {\n"
         "  console.log(user.name);\n}\n",
         code("typescript")},
        {"#include <stdio.h>\n\nint main(void) {\n    printf(\"hi\\n\");\n    return 0;\n}\n", code("c")},
        {"<div class=\"card\"><p>Hello</p></div>", code("html")},
        {".card {\n  padding: 8px;\n  color: #333;\n}\n", code("css")},
        {"$ git clone https://github.com/example/tavlo.git",
         Analysis{ContentKind::code, {{FacetKind::shellCommand, "git"}, {FacetKind::codeLanguage, "shell"}}}},
        {"$ cd tavlo\n$ make -j3 test", Analysis{ContentKind::code, {{FacetKind::shellCommand, "cd"}, {FacetKind::codeLanguage, "shell"}}}},
        {"{\"name\": \"Tavlo\", \"tags\": [\"clipboard\", \"linux\"], \"count\": 2}",
         Analysis{ContentKind::json, {{FacetKind::json, "object"}}}},
        {"[{\"id\": 1}, {\"id\": 2}]", Analysis{ContentKind::json, {{FacetKind::json, "array"}}}},
        {"{\"name\": \"Tavlo\",}", Analysis{ContentKind::code, {{FacetKind::json, "invalid"}}}},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog>\n  <book id=\"1\"><title>Dune</title></book>\n"
         "</catalog>",
         Analysis{ContentKind::code, {{FacetKind::xml, "valid"}, {FacetKind::codeLanguage, "xml"}}}},
        {"version: \"3.8\"\nservices:\n  web:\n    image: nginx:latest\n    ports:\n      - \"8080:80\"\n",
         Analysis{ContentKind::code, {{FacetKind::yaml, "yaml"}, {FacetKind::codeLanguage, "yaml"}}}},
        {"name,email,plan\nAda,ada@example.com,pro\nBob,bob@example.com,free\n", text({{FacetKind::csv, "csv"}})},
        {"city\tcountry\nIstanbul\tTürkiye\nBerlin\tGermany", text({{FacetKind::csv, "tsv"}})},
        {readme, text({{FacetKind::markdown, "markdown"}})},
        {"Traceback (most recent call last):\n  File \"/app/main.py\", line 10, in <module>\n    main()\n"
         "ZeroDivisionError: division by zero",
         trace("python")},
        {"Exception in thread \"main\" java.lang.NullPointerException\n    at com.example.App.process(App.java:42)\n"
         "    at com.example.App.main(App.java:10)",
         trace("java")},
        {"TypeError: Cannot read properties of undefined (reading 'map')\n    at render (/app/src/List.js:12:20)\n"
         "    at main (/app/src/index.js:5:3)",
         trace("javascript")},
        {"panic: runtime error: index out of range [5] with length 3\n\ngoroutine 1 [running]:\nmain.main()\n"
         "\t/home/ada/app/main.go:8 +0x1d\nexit status 2",
         trace("go")},
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", identifier(FacetKind::uuid, "3f2504e0-4f89-11d3-9a0c-0305e82c3301")},
        {"E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855",
         identifier(FacetKind::hash, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855")},
        {"10.0.0.0/8", identifier(FacetKind::ipAddress, "10.0.0.0/8")},
        {"2001:DB8::/32", identifier(FacetKind::ipAddress, "2001:db8::/32")},
        {"v2.4.1", identifier(FacetKind::semver, "2.4.1")},
        {"41.0082° N, 28.9784° E", identifier(FacetKind::coordinates, "41.0082,28.9784")},
        {"1Z999AA10123456784", identifier(FacetKind::trackingNumber, "1Z999AA10123456784")},
        {jwt, identifier(FacetKind::jwt, "jwt")},
        {"TR33 0006 1005 1978 6457 8413 26", identifier(FacetKind::iban, "TR330006100519786457841326")},
        {"#FF5733", color("#FF5733")},
        {"tomato", color("#FF6347")},
        {"rgb(255, 87, 51)", color("#FF5733")},
        {"hsl(11, 100%, 60%)", color("#FF5833")},
        {"oklch(0.628 0.2577 29.23)", color("#FF0000")},
        {"UIColor(red: 1, green: 0.34, blue: 0.2, alpha: 1)", color("#FF5733")},
        {"Brand colours: #1E90FF for links, #FFF for text, and issue #123 stays a number.",
         text({{FacetKind::color, "#1E90FF"}, {FacetKind::color, "#FFFFFF"}})},
    };
    for (const auto& [clip, expected] : corpus) {
        SCOPED_TRACE(clip);
        EXPECT_EQ(analyzer().analyze(clip), expected);
    }
}

// Input no copy should hold still gets an answer (or none), never a failure or a stray read.
TEST(TextAnalyzer, AnswersForMalformedAndHugeInput)
{
    const std::string inputs[] = {
        "\xC3\x28 caf\xE9 \xF0\x9F\x98",
        "{\"key\": \"\xFF\xFE\"}",
        "<\xC3>",
        "<",
        "[[[{",
        "{\"a\": [1, 2}",
        std::string(30000, '[') + "]",
        std::string(1 << 20, 'a'),
        "# " + std::string(1 << 20, 'x') + "\n- item",
        "a: " + std::string(40000, 'b') + "\nc: d",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 20));
        EXPECT_NO_THROW(analyzer().analyze(input));
    }
    EXPECT_EQ(analyzer().analyze("<"), text());
    EXPECT_EQ(analyzer().analyze(std::string(1 << 20, 'a')), text());
}

TEST(LiteralMatching, MatchesWithinTheBytesOnly)
{
    const std::string_view bytes = "data:image/png;base64,";
    EXPECT_TRUE(matchesLiteral("base64,", 15, bytes));
    EXPECT_FALSE(matchesLiteral("base64,", static_cast<std::int64_t>(bytes.size()) - 3, bytes));
    EXPECT_FALSE(matchesLiteral("data", -1, bytes));
    EXPECT_TRUE(matchesLiteral("", static_cast<std::int64_t>(bytes.size()), bytes));
    EXPECT_FALSE(matchesLiteral("", static_cast<std::int64_t>(bytes.size()) + 1, bytes));
    for (std::string_view spelling : {"SHA", "Sha", "sha"})
        EXPECT_TRUE(matchesLiteralIgnoringCase("sha", 0, spelling)) << spelling;
    EXPECT_FALSE(matchesLiteral("sha", 0, "SHA"));
}

} // namespace
} // namespace tavlo
