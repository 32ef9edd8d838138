// The text analyser's cascade: what each switch hands on, the size limits of its stages, the
// whole-text data detection, facet collection and the token scan.
#include "TavloDetection/LiteralMatching.h"
#include "TavloDetection/ScriptedDataDetector.h"
#include "TavloDetection/TextAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using testing::dateResult;
using testing::ScriptedDataDetector;
using Analysis = TextAnalyzer::Analysis;

// Friday, 15 March 2024, 12:00 in Istanbul.
constexpr Timestamp noon{1'710'493'200'000};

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
        {"tel:+905321234567", Detector::phone, {ContentKind::phone, {{FacetKind::phone, "+905321234567"}}},
         {ContentKind::link, {{FacetKind::link, "tel:+905321234567"}}}},
        {"https://example.com/a", Detector::link, {ContentKind::link, {{FacetKind::link, "https://example.com/a"}}}, text()},
        {"/usr/local/bin", Detector::filePath, {ContentKind::filePath, {{FacetKind::filePath, "/usr/local/bin"}}}, text()},
        {"15.03.2024", Detector::date, {ContentKind::date, {{FacetKind::date, "2024-03-15"}}}, text()},
        {"0532 123 45 67", Detector::phone, {ContentKind::phone, {{FacetKind::phone, "05321234567"}}}, text()},
        {"Hauptstraße 5, 10115 Berlin", Detector::address,
         {ContentKind::address, {{FacetKind::address, "Hauptstraße 5, 10115 Berlin"}}}, text()},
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
    EXPECT_EQ(analyzer(tight).analyze("see https://example.com ş and more"),
              text({{FacetKind::link, "https://example.com"}}));
}

TEST(TextAnalyzer, TakesADataDetectorMatchThatCoversTheWholeText)
{
    const std::string hundred(100, 'x');
    const auto covering = [&](std::size_t units) {
        return analyzer(DetectionRules::default_(), std::make_shared<ScriptedDataDetector>(
                                                        std::vector{dateResult(0, units, noon.milliseconds)}))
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
