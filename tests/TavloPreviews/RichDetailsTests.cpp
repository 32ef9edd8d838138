// The token, link, address, colour, value, date, contact, file and image details with the
// fixed-advance measurer: what each shows for the cases its kind is known to get wrong, and the
// values it hands to other applications.
#include "CardTesting.h"
#include "PreviewTree.h"

#include "TavloPreviews/AddressDetail.h"
#include "TavloPreviews/ColorDetail.h"
#include "TavloPreviews/ContactDetail.h"
#include "TavloPreviews/DateDetail.h"
#include "TavloPreviews/DateFacts.h"
#include "TavloPreviews/DetailLinkButton.h"
#include "TavloPreviews/FileDetail.h"
#include "TavloPreviews/ImageDetail.h"
#include "TavloPreviews/JWTDetail.h"
#include "TavloPreviews/LinkDetail.h"
#include "TavloPreviews/URISchemeHandlerQuery.h"
#include "TavloPreviews/ValueDetail.h"

#include "TavloDesign/TavloTextScale.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Controls/OpenURLAction.h"
#include "Platform/UI/Layout/Stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::sampleSummary;
using testing::textsOf;

// The fixed 640 by 400 proposal and the default environment make texts and nodes comparable
// between tests. A test that depends on other environment values passes its own environment
// instead.
ui::LayoutDump detailDump(ui::View view, ui::EnvironmentValues environment = testing::cardEnvironment())
{
    return ui::layOut(std::move(view), {640, 400}, std::move(environment));
}

// The analysis is always left empty, so what a view shows here has to come from the summary, or
// from the clip detail where a test passes one. Both are taken by value, so a test may go on
// changing its own summary and build a second descriptor from it.
ClipDescriptor descriptorOf(ClipSummary summary, std::optional<ClipDetail> detail = std::nullopt)
{
    return ClipDescriptor(std::move(summary), std::move(detail), std::optional<ClipAnalysis>());
}

// Matches a whole text node, not a part of one: "2024-05-07" is not found in a node that reads
// "due 2024-05-07". Tests below rely on this to tell a derived value from the clip's own text.
bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

SyntaxRun::Line plainLine(std::string text)
{
    return {SyntaxRun{std::move(text), TavloSyntaxColor::plain}};
}

TEST(JWTDetail, NumbersHeaderBlankLineAndPayloadAsOneListing)
{
    struct Case {
        std::vector<std::string> header;
        std::vector<std::string> payload;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{"{}"}, {"{", "  \"sub\": \"ada\"", "}"}, {"1", "{}", "2", "", "3", "{", "4", "  \"sub\": \"ada\"", "5", "}"}},
        {{}, {"{}"}, {"1", "", "2", "{}"}},
        {{"{}"}, {}, {"1", "{}", "2", ""}},
    };
    for (const Case& testCase : cases) {
        JWTDetail detail;
        for (const std::string& line : testCase.header)
            detail.header.push_back(plainLine(line));
        for (const std::string& line : testCase.payload)
            detail.payload.push_back(plainLine(line));
        EXPECT_EQ(textsOf(detailDump(detail)), testCase.texts);
    }
}

TEST(LinkDetail, SetsOnlyTheFirstExactOccurrenceOfTheHostInSemibold)
{
    struct Case {
        const char* line;
        const char* host;
        const char* emphasised;
    };
    const Case cases[] = {
        {"https://www.example.com/docs", "example.com", "example.com"},
        {"https://example.com/?next=example.com", "example.com", "example.com"},
        {"https://EXAMPLE.com/", "example.com", ""},
        {"https://example.com/", "", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.line);
        const ui::AttributedText line = LinkDetail::linkLine(testCase.line, testCase.host, TavloTextScale::medium);
        EXPECT_EQ(line.text, testCase.line);
        std::string emphasised;
        std::size_t begin = 0;
        // Only the emphasised piece carries a font, so a piece with a font is taken as the host.
        // Joining these pieces means that a second emphasised occurrence would give
        // "example.comexample.com" and fail the final comparison.
        for (const auto& [piece, attributes] : line.pieces()) {
            if (attributes->font) {
                EXPECT_EQ(attributes->font->weight, ui::Font::Weight::semibold);
                EXPECT_EQ(begin, std::string_view(testCase.line).find(testCase.host)) << "the first occurrence";
                emphasised += piece;
            }
            // Advances for plain pieces too, so that begin remains the byte offset of the next
            // piece in the whole line and can be compared with what find returns.
            begin += piece.size();
        }
        EXPECT_EQ(emphasised, testCase.emphasised);
    }
}

TEST(LinkDetail, ShowsTitleLinkAndSecondaryLineAndTheImageOnlyWithAThumbnail)
{
    ClipSummary link = sampleSummary(ContentKind::link, "https://www.example.com/docs/start");
    const auto withoutImage = detailDump(LinkDetail{descriptorOf(link)});
    EXPECT_TRUE(contains(textsOf(withoutImage), "https://www.example.com/docs/start"));
    EXPECT_TRUE(testing::nodesOf(withoutImage, "LinkDetail.image").empty());
    // The same summary is used twice and differs only in this key, so the image node can be put
    // down to the thumbnail alone.
    link.thumbnailKey = "page";
    const auto withImage = detailDump(LinkDetail{descriptorOf(link)});
    EXPECT_EQ(testing::nodesOf(withImage, "LinkDetail.image").size(), 1U);
}

TEST(AddressDetail, ShowsTheLinesAndHandsTheJoinedAddressToTheMapAsAGeoURI)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        const char* destination;
    };
    // Line breaks take precedence over commas: "Flat 2, Mill Lane" stays one line because its text
    // has line breaks, while the one-line address is split at its commas. Surrounding blanks and
    // empty lines are dropped. In the URI the comma stays as it is, but &, =, + and # are escaped,
    // since a raw & or # would end the q value early. Other letters are escaped per UTF-8 byte, so
    // ß becomes %C3%9F.
    const Case cases[] = {
        {"1 Main Street\nSpringfield", {"1 Main Street", "Springfield"}, "geo:0,0?q=1%20Main%20Street,%20Springfield"},
        {"1 Main Street, Springfield, IL 62701",
         {"1 Main Street", "Springfield", "IL 62701"},
         "geo:0,0?q=1%20Main%20Street,%20Springfield,%20IL%2062701"},
        {"  Flat 2, Mill Lane\n\n\tLeeds ", {"Flat 2, Mill Lane", "Leeds"}, "geo:0,0?q=Flat%202,%20Mill%20Lane,%20Leeds"},
        {"A & B Ltd, x=1+2 #3", {"A & B Ltd", "x=1+2 #3"}, "geo:0,0?q=A%20%26%20B%20Ltd,%20x%3D1%2B2%20%233"},
        {"Straße 1\nKöln", {"Straße 1", "Köln"}, "geo:0,0?q=Stra%C3%9Fe%201,%20K%C3%B6ln"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const ui::LayoutDump dump = detailDump(AddressDetail{descriptorOf(sampleSummary(ContentKind::address, testCase.text))});
        std::vector<std::string> texts = textsOf(dump);
        // The button's label is expected after the address lines. It is taken off the end so that
        // the rest can be compared with the lines alone.
        ASSERT_EQ(texts.back(), "Show in Maps");
        texts.pop_back();
        EXPECT_EQ(texts, testCase.lines);
        // Builds the one-line address from the expected lines, so this checks mapsURL by itself.
        // The destination that the button really opens is checked by clicking it, in the test of
        // the buttons below.
        std::string joined;
        for (const std::string& line : testCase.lines)
            joined += (joined.empty() ? "" : ", ") + line;
        EXPECT_EQ(AddressDetail::mapsURL(joined), testCase.destination);
    }
    // An empty address still gives a complete URI with an empty query, not an empty string.
    EXPECT_EQ(AddressDetail::mapsURL(""), "geo:0,0?q=");
}

TEST(ColorDetail, JudgesContrastAsTheColourLooksOnWhiteWithOneDecimal)
{
    struct Case {
        const char* name;
        TavloRGBA color;
        const char* locale;
        ColorDetail::ContrastRow onWhite;
        ColorDetail::ContrastRow onBlack;
    };
    const double grey119 = 119.0 / 255;
    const double grey118 = 118.0 / 255;
    // Both rows judge the colour as blended over white. Half-opaque black becomes a mid grey with
    // luminance of about 0.214, so white gives 1.05 / 0.264 = 3.98, shown as 4.0, and black gives
    // 0.264 / 0.05 = 5.28, shown as 5.3. The two greys enclose the limit of 4.5: 119 gives about
    // 4.48 and fails, 118 gives about 4.54 and passes, though both read "4.5:1". The verdict must
    // therefore use the unrounded ratio.
    const Case cases[] = {
        {"black at half opacity", {0, 0, 0, 0.5}, "en_US", {"On white", "4.0:1", false}, {"On black", "5.3:1", true}},
        {"white", {1, 1, 1, 1}, "en_US", {"On white", "1.0:1", false}, {"On black", "21.0:1", true}},
        {"black", {0, 0, 0, 1}, "en_US", {"On white", "21.0:1", true}, {"On black", "1.0:1", false}},
        {"grey 119 fails unrounded", {grey119, grey119, grey119, 1}, "en_US", {"On white", "4.5:1", false}, {"On black", "4.7:1", true}},
        {"grey 118 passes", {grey118, grey118, grey118, 1}, "en_US", {"On white", "4.5:1", true}, {"On black", "4.6:1", true}},
        {"decimal comma", {0, 0, 0, 0.5}, "de_DE", {"On white", "4,0:1", false}, {"On black", "5,3:1", true}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The clip text is "#000" in every case, so the differing results follow from the colour
        // value passed next to it, not from the text.
        const ColorDetail detail{descriptorOf(sampleSummary(ContentKind::color, "#000")),
                                 ColorValue{testCase.color, ColorValue::Notation::hex}};
        // The locale is passed in explicitly, which lets the decimal comma be tested without
        // changing the locale of the process.
        const std::vector<ColorDetail::ContrastRow> rows = detail.contrastRows(Locale(testCase.locale));
        ASSERT_EQ(rows.size(), 2U);
        EXPECT_EQ(rows[0].ratio, testCase.onWhite.ratio);
        EXPECT_EQ(rows[0].passes, testCase.onWhite.passes);
        EXPECT_EQ(rows[1].ratio, testCase.onBlack.ratio);
        EXPECT_EQ(rows[1].passes, testCase.onBlack.passes);
    }
}

TEST(ColorDetail, ShowsSixNotationsAndTheCheckerboardOnlyBehindTranslucentColours)
{
    for (double alpha : {1.0, 0.5}) {
        SCOPED_TRACE(alpha);
        const ColorDetail detail{descriptorOf(sampleSummary(ContentKind::color, "#1E3A8A")),
                                 ColorValue{{0.118, 0.227, 0.541, alpha}, ColorValue::Notation::hex}};
        const ui::LayoutDump dump = detailDump(detail);
        const std::vector<std::string> texts = textsOf(dump);
        for (const char* label : {"HEX", "RGB", "HSL", "OKLCH", "Display P3", "Source", "On white", "On black"})
            EXPECT_TRUE(contains(texts, label)) << label;
        // The first notation is the hex one, and it gains alpha digits only below full opacity:
        // 0.5 * 255 = 127.5 rounds up to 128, which is 80. The channels round the same way, for
        // example 0.118 * 255 = 30.09 to 1E.
        EXPECT_EQ(detail.notations()[0].value, alpha < 1 ? "#1E3A8A80" : "#1E3A8A");
        EXPECT_EQ(testing::nodesOf(dump, "ColorDetail.checkerboard").size(), alpha < 1 ? 1U : 0U);
    }
}

TEST(ValueDetail, ListsEveryScalarAsACodePoint)
{
    struct Case {
        const char* text;
        std::vector<std::string> labels;
    };
    // One visible character may be several scalars, and each gets its label: the thumb and its
    // skin tone, or the heart and its variation selector. Labels are padded to at least four hex
    // digits, so A7 reads U+00A7, while longer values keep five. Empty text gives an empty list.
    const Case cases[] = {
        {"\U0001F44D\U0001F3FD", {"U+1F44D", "U+1F3FD"}},
        {"\u2764\uFE0F", {"U+2764", "U+FE0F"}},
        {"\u00A7", {"U+00A7"}},
        {"", {}},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(codePointLabels(testCase.text), testCase.labels) << testCase.text;

    const auto emoji = textsOf(detailDump(ValueDetail{descriptorOf(sampleSummary(ContentKind::emoji, "\u2764\uFE0F"))}));
    // The view joins the labels with a space into one text, and the name describes the heart
    // without mentioning the variation selector.
    EXPECT_EQ(emoji, (std::vector<std::string>{"\u2764\uFE0F", "Heavy black heart", "U+2764 U+FE0F"}));
}

TEST(ValueDetail, GroupsAOneTimeCodeAndCountsDownAgainstTheFixedNow)
{
    struct Case {
        const char* name;
        const char* code;
        std::optional<std::int64_t> secondsLeft;
        std::vector<std::string> texts;
    };
    // Digits are grouped in threes from the left, so seven digits leave a single one at the end,
    // while a four-digit code stays whole. The time left is written as minutes and seconds, 90 as
    // 1:30, and stops at 0:00 once the expiry has passed. Without an expiry there is no countdown
    // text.
    const Case cases[] = {
        {"90 of 300 seconds left", "123456", 90, {"123 456", "1:30"}},
        {"expired", "1234567", -5, {"123 456 7", "0:00"}},
        {"no expiry", "1234", std::nullopt, {"1234"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ClipSummary code = sampleSummary(ContentKind::text, testCase.code, std::nullopt, Sensitivity::oneTimeCode);
        if (testCase.secondsLeft) {
            // The expiry is counted from the fixed sample time, so the result doesn't depend on
            // when the test runs. Timestamps are in milliseconds, hence the factor of 1000.
            // Creation is placed 300 seconds before the expiry, which for 90 seconds left means
            // 210 seconds before now.
            code.expiresAt = Timestamp(testing::sampleNow.milliseconds + *testCase.secondsLeft * 1000);
            code.createdAt = Timestamp(code.expiresAt->milliseconds - 300 * 1000);
        }
        EXPECT_EQ(textsOf(detailDump(ValueDetail{descriptorOf(code)})), testCase.texts);
    }
    const auto identifier =
        textsOf(detailDump(ValueDetail{descriptorOf(sampleSummary(ContentKind::text, "1.2.3", Facet{FacetKind::semver, ""}))}));
    // The facet's own value is empty here, so the shown "1.2.3" comes from the clip text and the
    // facet kind supplies the label.
    EXPECT_EQ(identifier, (std::vector<std::string>{"Version", "1.2.3"}));
}

// Sets TZ for one scope, as a user's session would.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid after the variable changes.
        if (const char* before = std::getenv("TZ"))
            before_ = before;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again. The environment and the zone belong to the whole
        // process, so a scope affects other threads as well and must not overlap with one on
        // another thread.
        tzset();
    }
    ~ZoneScope()
    {
        // A variable that was not set is removed again rather than set to an empty string, since
        // an empty TZ is a setting of its own and would not bring back the system's zone.
        if (before_)
            setenv("TZ", before_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all; an empty string in it means that TZ was set to nothing.
    std::optional<std::string> before_;
};

TEST(DateDetail, WritesISOInTheCurrentZoneAndUnixTimeCutTowardZero)
{
    // The flag says whether the moment has a time of day. With false, the ISO text stops after the
    // date.
    const DateFacts dated{Timestamp(1'797'345'000'000), true}; // 2026-12-15T14:30:00Z
    const DateFacts day{Timestamp(1'797'292'800'000), false}; // 2026-12-15T00:00:00Z
    {
        // Each zone has its own block, so the former TZ is back before the next scope saves and
        // replaces it.
        ZoneScope zone("UTC");
        EXPECT_EQ(DateDetail::isoText(dated), "2026-12-15T14:30:00Z");
        EXPECT_EQ(DateDetail::isoText(day), "2026-12-15");
        EXPECT_EQ(DateDetail::longDateText(day, Locale("en_US")), "Tuesday, December 15, 2026");
    }
    {
        ZoneScope zone("Asia/Kolkata");
        // The same moment five and a half hours ahead: 14:30 becomes 20:00. The offset is written
        // without a colon, and Z is used for UTC alone.
        EXPECT_EQ(DateDetail::isoText(dated), "2026-12-15T20:00:00+0530");
    }
    struct Case {
        std::int64_t milliseconds;
        const char* unix;
    };
    // The half second before the epoch tells the two ways of rounding apart: -500 / 1000 cut
    // toward zero is 0, whereas rounding down would give -1. Whole days are exact on both sides of
    // zero.
    for (const Case& testCase : {Case{86'400'000, "86400"}, Case{-86'400'000, "-86400"}, Case{-500, "0"}, Case{0, "0"}})
        EXPECT_EQ(DateDetail::unixText(DateFacts{Timestamp(testCase.milliseconds), true}), testCase.unix);
}

TEST(DateDetail, ShowsTheDateGroupOnlyForAReadableFacet)
{
    ZoneScope zone("UTC");
    const auto dated = textsOf(
        detailDump(DateDetail{descriptorOf(sampleSummary(ContentKind::date, "due 2024-05-07", Facet{FacetKind::date, "2024-05-07"}))}));
    EXPECT_TRUE(contains(dated, "ISO 8601"));
    // The clip text reads "due 2024-05-07", so a node with exactly the date must be the ISO value
    // from the date group.
    EXPECT_TRUE(contains(dated, "2024-05-07"));
    EXPECT_TRUE(contains(dated, "Unix"));
    const auto undated = textsOf(detailDump(DateDetail{descriptorOf(sampleSummary(ContentKind::date, "2024-05-07"))}));
    // The text itself could be read as a date, but without a facet the view doesn't try and shows
    // just the text.
    EXPECT_EQ(undated, std::vector<std::string>{"2024-05-07"});
}

TEST(ContactDetail, DialsNumbersAndPlusSignsAndNamesTheRegionOfInternationalNumbers)
{
    struct Case {
        const char* value;
        const char* dialled;
        std::optional<std::string> region;
    };
    // Dialling keeps digits and plus signs and drops everything else, so the letters of
    // "1-800-FLOWERS" are lost rather than turned into digits. A leading 00 counts as
    // international when the region is looked up but is dialled as written. Country codes may have
    // two or three digits. A national number, +1 and +359 give no region.
    const Case cases[] = {
        {"+49 (30) 123", "+4930123", "Germany"},
        {"0049 30 123", "004930123", "Germany"},
        {"030 123", "030123", std::nullopt},
        {"+380 44 123 4567", "+380441234567", "Ukraine"},
        {"+44 20 7946 0000", "+442079460000", "United Kingdom"},
        {"+1", "+1", std::nullopt},
        {"+359 2 123", "+3592123", std::nullopt},
        {"1-800-FLOWERS", "1800", std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.value);
        EXPECT_EQ(ContactDetail::dialString(testCase.value), testCase.dialled);
        const auto texts = textsOf(detailDump(
            ContactDetail{descriptorOf(sampleSummary(ContentKind::phone, testCase.value, Facet{FacetKind::phone, testCase.value}))}));
        std::vector<std::string> expected{testCase.value};
        // Without a region there is no text node at all, not an empty one, so the buttons follow
        // the number directly.
        if (testCase.region)
            expected.push_back(*testCase.region);
        expected.insert(expected.end(), {"Call", "Message"});
        EXPECT_EQ(texts, expected);
    }
}

// The destinations of the link buttons a dump shows, clicked through the tree.
std::vector<std::string> buttonDestinations(ui::View view, const std::set<std::string>& handled)
{
    // Declared before the tree because the action given to the environment writes to it by
    // reference; it must outlive every click.
    std::vector<std::string> opened;
    testing::PreviewTree tree(std::move(view), {640, 400},
                              testing::cardEnvironment()
                                  .with(previews::env::uriSchemeHandlers, URISchemeHandlerQuery::answering(handled))
                                  .with(ui::env::openURL, ui::OpenURLAction([&](const std::string& url) { opened.push_back(url); })));
    tree.settle();
    const ui::LayoutDump dump = tree.dump();
    // All frames are taken from one dump before the first click. The clicks then go to these
    // places, so the results come in the order in which the dump lists the buttons.
    std::vector<ui::Rect> frames;
    for (const ui::LayoutDump::Node* button : testing::nodesOf(dump, "detail.linkButton"))
        frames.push_back(button->frame);
    for (const ui::Rect& frame : frames)
        tree.click({frame.minX() + 2, frame.minY() + 2});
    return opened;
}

TEST(ContactDetail, OffersOnlyTheButtonsWhoseSchemeHasAHandler)
{
    const ClipDescriptor phone = descriptorOf(sampleSummary(ContentKind::phone, "+49 30 123", Facet{FacetKind::phone, "+49 30 123"}));
    EXPECT_EQ(buttonDestinations(ContactDetail{phone}, {"tel", "sms"}), (std::vector<std::string>{"tel:+4930123", "sms:+4930123"}));
    EXPECT_EQ(buttonDestinations(ContactDetail{phone}, {"tel"}), std::vector<std::string>{"tel:+4930123"});
    EXPECT_TRUE(buttonDestinations(ContactDetail{phone}, {}).empty());

    // The address goes to the mail client as one address: no headers, no attachment.
    const std::string sly = "a@b.c?attach=/home/u/.ssh/id_rsa";
    const ClipDescriptor email = descriptorOf(sampleSummary(ContentKind::email, "Write to " + sly, Facet{FacetKind::email, sly}));
    // The address comes from the facet, so "Write to " is not part of it. A raw question mark
    // would start the header fields of a mailto link; as %3F it stays in the address, as do the
    // escaped = and /. The @ is kept, so an ordinary address, as in the next case, passes through
    // unchanged.
    EXPECT_EQ(buttonDestinations(ContactDetail{email}, {"mailto"}),
              std::vector<std::string>{"mailto:a@b.c%3Fattach%3D%2Fhome%2Fu%2F.ssh%2Fid_rsa"});
    const ClipDescriptor plain =
        descriptorOf(sampleSummary(ContentKind::email, "ada@example.com", Facet{FacetKind::email, "ada@example.com"}));
    EXPECT_EQ(buttonDestinations(ContactDetail{plain}, {"mailto"}), std::vector<std::string>{"mailto:ada@example.com"});
    EXPECT_EQ(buttonDestinations(AddressDetail{descriptorOf(sampleSummary(ContentKind::address, "1 Main Street\nSpringfield"))}, {"geo"}),
              std::vector<std::string>{"geo:0,0?q=1%20Main%20Street,%20Springfield"});
}

TEST(DetailLinkButton, AsksForEachSchemeOnceInTheBackgroundAndShowsOnlyOnAYes)
{
    // Runs queued work only when told to, which lets the test look at the buttons between the
    // question and the answer.
    ManualExecutor background;
    std::vector<std::string> asked;
    const URISchemeHandlerQuery query(background, [&](const std::string& scheme) {
        asked.push_back(scheme);
        return scheme == "tel";
    });
    ui::View buttons = ui::HStack({},
                                  {DetailLinkButton{"Call", "phone", "tel:1"}, DetailLinkButton{"Message", "message", "sms:1"},
                                   DetailLinkButton{"Call again", "phone", "tel:2"}});
    testing::PreviewTree tree(buttons, {640, 100}, testing::cardEnvironment().with(previews::env::uriSchemeHandlers, query));
    tree.settle();
    EXPECT_TRUE(textsOf(tree.dump()).empty()) << "nothing shows before the answer";
    // The answers arrive here, but the tree shows them only after it has settled again.
    background.runUntilIdle();
    tree.settle();
    EXPECT_EQ(textsOf(tree.dump()), (std::vector<std::string>{"Call", "Call again"}));
    // The order in which the schemes are asked is not part of the rule, so the list is sorted. Two
    // tel buttons and one sms button must leave just two entries.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"sms", "tel"}));
    EXPECT_EQ(query.known("tel"), true);
    // A scheme that no button asked about has no answer, which is kept apart from a no.
    EXPECT_EQ(query.known("geo"), std::nullopt);
}

TEST(FileDetail, PicksTheListThePathOrOneFileLarge)
{
    ClipSummary several = sampleSummary(ContentKind::filePath, "/home/ada/a.txt");
    ClipDetail two = testing::detailOf(several);
    // Two file references bring up the list even though the clip's kind is a path. Sizes use
    // decimal units without decimals, so 1500 bytes read "2 kB", and a file without a size still
    // has an empty text in its row.
    two.fileReferences = {testing::fileReference("/home/ada/a.txt", 1'500), testing::fileReference("/home/ada/b.txt", std::nullopt, false)};
    const auto list = detailDump(FileDetail{descriptorOf(several, two)});
    EXPECT_EQ(textsOf(list), (std::vector<std::string>{"a.txt", "2 kB", "b.txt", ""}));

    const auto path = textsOf(detailDump(FileDetail{descriptorOf(sampleSummary(ContentKind::filePath, "/usr/local/bin/tavlo"))}));
    // A path clip without loaded references shows its full path first, not just the file name.
    EXPECT_EQ(path.front(), "/usr/local/bin/tavlo");

    ClipSummary movie = sampleSummary(ContentKind::file, "/home/ada/Movies/holiday.mov");
    ClipDetail gone = testing::detailOf(movie);
    gone.fileReferences = {testing::fileReference("/home/ada/Movies/holiday.mov", std::nullopt, false)};
    const ClipDescriptor missing = descriptorOf(movie, gone);
    // The greyed form depends on the descriptor recognising that its one file is gone, so the test
    // stops here if that fails.
    ASSERT_EQ(missing.symbol(), TavloSymbol::Kind::missingFile);
    const auto missingDump = detailDump(FileDetail{missing});
    EXPECT_EQ(textsOf(missingDump), (std::vector<std::string>{"holiday.mov", "File moved or deleted"}));
    EXPECT_EQ(testing::nodesOf(missingDump, "FileDetail.greyed").size(), 1U);

    // A files clip whose detail is not loaded shows one file, named from its text.
    const auto unloaded =
        textsOf(detailDump(FileDetail{descriptorOf(sampleSummary(ContentKind::file, "/home/ada/a.txt\n/home/ada/b.txt"))}));
    EXPECT_EQ(unloaded.front(), "a.txt");
}

TEST(ImageDetail, ShowsThePhotoPlaceholderWithoutAThumbnail)
{
    // Neither text nor thumbnail key is given, so the placeholder is all that can stand for the
    // picture.
    const auto dump = detailDump(ImageDetail{descriptorOf(sampleSummary(ContentKind::image, ""))});
    EXPECT_EQ(testing::nodesOf(dump, "ImageDetail.placeholder").size(), 1U);
}

} // namespace
} // namespace tavlo
