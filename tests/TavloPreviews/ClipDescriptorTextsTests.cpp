// Titles, secondary lines, meta lines and spoken labels of clips of every kind, seen from one fixed
// moment: whole texts in English, the pieces that ICU formats in Turkish, and the masking of
// sensitive clips as a property over every kind.
#include "DescriptorSamples.h"

#include "Platform/Text/Characters.h"
#include "TestSupport/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::DescriptorSample;
using testing::descriptorSamples;
using testing::sampleNow;
using testing::sampleSummary;

// Checks the wording a descriptor produces against literal texts, with the clock fixed at
// sampleNow and the time zone fixed by this fixture, so ages and dates come out the same on every
// run. The shared samples from descriptorSamples() drive the table of all kinds, the Turkish
// checks and the masking property; the remaining tests build small summaries for one rule each.
// Analyses are passed in explicitly, so a test can also show what a descriptor says before one
// exists. GoogleTest constructs the fixture anew for each test.
class ClipDescriptorTextsTest : public ::testing::Test {
protected:
    // The zone is set in the constructor so that it is in place before a test body formats
    // anything. Texts such as "Wed, May 1 · 5 days ago" can depend on where the local day begins.
    ClipDescriptorTextsTest() { environment.set("TZ", "Europe/Istanbul"); }

    testing::ScopedEnvironment environment;
    const Locale english{"en_US"};
    const Locale turkish{"tr_TR"};
};

// One row of the table, matched to the sample at the same position. In every row the subtitle is
// the source, the age and then the meta line, joined by " · ".
struct ExpectedTexts {
    std::string name;
    std::string title;
    std::string subtitle;
    // No value means the clip has no meta line at all, and its subtitle then ends after the age,
    // as in "Firefox · 2 hr. ago".
    std::optional<std::string> metaLine;
    std::string accessibilityLabel;
    std::string kindLabel;
    // Coarser than kindLabel for some kinds: links, colours, images and code all read "Text" here,
    // while kindLabel says "Link", "Color", "Image" or "Python code".
    std::string typeName;
};

// Rows pair with samples by position, so a new sample needs its row at the same index. The spoken
// label is not the visible text read aloud: it writes "2 hours ago" for "2 hr. ago", says the
// digits of a one-time code one by one, and leaves out the age of masked clips.
TEST_F(ClipDescriptorTextsTest, EveryKindReadsAsItsTableSays)
{
    // Several samples come with and without an analysis to pin down the fallbacks. Analysed JSON
    // is titled "Object · 2 keys" and reads "Valid"; without the analysis it is "JSON" with "JSON
    // · 1 line". A table goes from "3 rows × 2 columns" back to "3 lines", and a token loses its
    // meta line.
    const std::vector<ExpectedTexts> expected{
        {"plain text", "Hello, world", "Firefox · 2 hr. ago · 12 characters", "12 characters",
         "Hello, world, text, from Firefox, 2 hours ago.", "Text", "Text"},
        {"plain text with a title", "Meeting notes for Monday", "Firefox · 2 hr. ago · 3 lines", "3 lines",
         "Meeting notes for Monday, text, from Firefox, 2 hours ago.", "Text", "Text"},
        {"markdown", "Release notes", "Firefox · 2 hr. ago · Markdown · 3 lines", "Markdown · 3 lines",
         "Release notes, Markdown, from Firefox, 2 hours ago.", "Markdown", "Markdown"},
        {"rich text", "Bold and italic", "Firefox · 2 hr. ago · Rich text · 1 line", "Rich text · 1 line",
         "Bold and italic, rich text, from Firefox, 2 hours ago.", "Rich text", "Rich text"},
        {"link", "example.com/docs/start", "Firefox · 2 hr. ago · example.com", "example.com",
         "example.com/docs/start, link, example.com, from Firefox, 2 hours ago.", "Link", "Text"},
        {"link with a window title", "Getting started — Example", "Firefox · 2 hr. ago · example.com", "example.com",
         "Getting started — Example, link, example.com, from Firefox, 2 hours ago.", "Link", "Text"},
        {"address", "1 Infinite Loop", "Firefox · 2 hr. ago · Address", "Address", "1 Infinite Loop, address, from Firefox, 2 hours ago.",
         "Address", "Address"},
        {"email", "ada@example.com", "Firefox · 2 hr. ago · Email", "Email", "ada@example.com, email address, from Firefox, 2 hours ago.",
         "Email address", "Email address"},
        {"phone", "+90 212 555 12 34", "Firefox · 2 hr. ago · Turkey", "Turkey",
         "+90 212 555 12 34, phone number, from Firefox, 2 hours ago.", "Phone number", "Phone number"},
        {"date", "2024-05-01", "Firefox · 2 hr. ago · Wed, May 1 · 5 days ago", "Wed, May 1 · 5 days ago",
         "2024-05-01, date, from Firefox, 2 hours ago.", "Date", "Date"},
        {"image", "Image", "Firefox · 2 hr. ago · 205 kB · text found", "205 kB · text found", "Image, from Firefox, 2 hours ago.", "Image",
         "Text"},
        {"image with its detail", "“Invoice 42”", "Firefox · 2 hr. ago · 205 kB · text found", "205 kB · text found",
         "Image, contains text: Invoice 42, from Firefox, 2 hours ago.", "Image", "Text"},
        {"emoji", "Grinning face, thumbs up sign", "Firefox · 2 hr. ago · Emoji", "Emoji",
         "Grinning face, thumbs up sign, emoji, from Firefox, 2 hours ago.", "Emoji", "Emoji"},
        {"file", "holiday.mov", "Firefox · 2 hr. ago · QuickTime video · 5 MB", "QuickTime video · 5 MB",
         "holiday.mov, file, from Firefox, 2 hours ago.", "File", "File"},
        {"files", "5 files", "Firefox · 2 hr. ago · 8 kB", "8 kB", "5 files, a.txt, b.txt, and c d.txt, 8 kB, from Firefox, 2 hours ago.",
         "Text", "Text"},
        {"missing file", "holiday.mov", "Firefox · 2 hr. ago · missing", "missing",
         "holiday.mov, File moved or deleted, from Firefox, 2 hours ago.", "Text", "Text"},
        {"file path", "bin/tavlo", "Firefox · 2 hr. ago · Path", "Path", "bin/tavlo, file path, from Firefox, 2 hours ago.", "File path",
         "File path"},
        {"pdf", "Report.pdf", "Firefox · 2 hr. ago · PDF document · 1.2 MB", "PDF document · 1.2 MB",
         "Report.pdf, PDF document, from Firefox, 2 hours ago.", "PDF document", "PDF document"},
        {"code", "def greet(name):", "Firefox · 2 hr. ago · Python · 3 lines", "Python · 3 lines",
         "Python code, 3 lines, starts with def greet(name):, from Firefox, 2 hours ago.", "Python code", "Text"},
        {"code of no language", "do_it();", "Firefox · 2 hr. ago · Code · 3 lines", "Code · 3 lines",
         "Code, 3 lines, starts with do_it();, from Firefox, 2 hours ago.", "Code", "Text"},
        {"shell command", "sudo apt-get install ripgrep", "Firefox · 2 hr. ago · Shell command", "Shell command",
         "Shell command, 1 line, starts with sudo apt-get install ripgrep, from Firefox, 2 hours ago.", "Shell command", "Text"},
        {"identifier", "123e4567-e89b-42d3-a456-426614174000", "Firefox · 2 hr. ago · UUID", "UUID",
         "123e4567-e89b-42d3-a456-426614174000, text, from Firefox, 2 hours ago.", "Text", "Text"},
        {"token", "JWT", "Firefox · 2 hr. ago · auth.example.com · Expired", "auth.example.com · Expired",
         "JWT, web token, from Firefox, 2 hours ago.", "Web token", "Web token"},
        {"token not analysed", "JWT", "Firefox · 2 hr. ago", std::nullopt, "JWT, web token, from Firefox, 2 hours ago.", "Web token",
         "Web token"},
        {"json", "Object · 2 keys", "Firefox · 2 hr. ago · Valid", "Valid", "Object · 2 keys, JSON, from Firefox, 2 hours ago.", "JSON",
         "JSON"},
        {"json not analysed", "JSON", "Firefox · 2 hr. ago · JSON · 1 line", "JSON · 1 line", "JSON, JSON, from Firefox, 2 hours ago.",
         "JSON", "JSON"},
        {"yaml", "server:", "Firefox · 2 hr. ago · YAML · 2 lines", "YAML · 2 lines",
         "YAML code, 2 lines, starts with server:, from Firefox, 2 hours ago.", "YAML code", "Text"},
        {"xml", "<?xml version=\"1.0\"?>", "Firefox · 2 hr. ago · XML · 2 lines", "XML · 2 lines",
         "XML code, 2 lines, starts with <?xml version=\"1.0\"?>, from Firefox, 2 hours ago.", "XML code", "Text"},
        {"csv", "name", "Firefox · 2 hr. ago · 3 rows × 2 columns", "3 rows × 2 columns", "name, table, from Firefox, 2 hours ago.",
         "Table", "Table"},
        {"csv not analysed", "name,age", "Firefox · 2 hr. ago · 3 lines", "3 lines", "name,age, table, from Firefox, 2 hours ago.", "Table",
         "Table"},
        {"color", "#1E3A8A", "Firefox · 2 hr. ago · Hex · AAA on white 10.4:1", "Hex · AAA on white 10.4:1",
         "Color, deep blue, hex 1E3A8A, from Firefox, 2 hours ago, contrast 10.4 to 1 on white.", "Color", "Text"},
        {"color that does not parse", "navy-ish", "Firefox · 2 hr. ago", std::nullopt, "navy-ish, text, from Firefox, 2 hours ago.",
         "Color", "Text"},
        {"sensitive", "Card ending 4242", "Firefox · 2 hr. ago · content hidden", "content hidden",
         "Sensitive clip, Card ending 4242, from Firefox, content hidden.", "Sensitive clip", "Sensitive clip"},
        {"concealed", "Concealed by KeePassXC", "KeePassXC · 2 hr. ago · content hidden", "content hidden",
         "Sensitive clip, Concealed by KeePassXC, from KeePassXC, content hidden, deletes in 1 minute.", "Sensitive clip",
         "Sensitive clip"},
        {"one-time code", "Code 123 456", "Firefox · 2 hr. ago", std::nullopt,
         "One-time code 1 2 3 4 5 6, from Firefox, expires in 5 minutes.", "Text", "Text"},
    };
    // Stops the test before the loop, which indexes both lists with the same counter and would
    // otherwise run past the shorter one.
    ASSERT_EQ(expected.size(), descriptorSamples().size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const ExpectedTexts& texts = expected[index];
        // Also fatal, because after one inserted or moved sample every later row would be compared
        // with the wrong clip.
        ASSERT_EQ(descriptorSamples()[index].name, texts.name);
        SCOPED_TRACE(texts.name);
        const ClipDescriptor descriptor = descriptorSamples()[index].descriptor();
        EXPECT_EQ(descriptor.title(english), texts.title);
        EXPECT_EQ(descriptor.subtitle(english, sampleNow), texts.subtitle);
        // Compares optionals, so an empty string does not pass where no meta line is expected.
        EXPECT_EQ(descriptor.metaLine(english, sampleNow), texts.metaLine);
        EXPECT_EQ(descriptor.accessibilityLabel(english, sampleNow), texts.accessibilityLabel);
        EXPECT_EQ(descriptor.kindLabel(english), texts.kindLabel);
        EXPECT_EQ(descriptor.typeName(english), texts.typeName);
    }
}

// Searches the samples in order and returns a reference into the list, which therefore has to
// outlive the call. A misspelt name throws, which GoogleTest reports as a failure of the calling
// test.
const DescriptorSample& sampleNamed(std::string_view name)
{
    for (const DescriptorSample& sample : descriptorSamples())
        if (sample.name == name)
            return sample;
    throw std::invalid_argument("no sample named " + std::string(name));
}

// The catalogue's words and what ICU and the desktop's type data write (ages, dates, sizes,
// countries, lists, ratios, type names) follow the locale.
TEST_F(ClipDescriptorTextsTest, FormattedPiecesFollowTheLocale)
{
    // Turkish puts the day before the month and the weekday last, "1 Mayıs Çar" for "Wed, May 1",
    // so the order within a date has to come from the locale as well as the words.
    EXPECT_EQ(sampleNamed("date").descriptor().subtitle(turkish, sampleNow), "Firefox · 2 sa. önce · 1 Mayıs Çar · 5 gün önce");
    EXPECT_EQ(sampleNamed("phone").descriptor().metaLine(turkish, sampleNow), "Türkiye");
    EXPECT_EQ(sampleNamed("file").descriptor().metaLine(turkish, sampleNow), "QuickTime videosu · 5 MB");
    // The decimal separator changes too: 1.2 MB in English is 1,2 MB here.
    EXPECT_EQ(sampleNamed("pdf").descriptor().metaLine(turkish, sampleNow), "PDF belgesi · 1,2 MB");
    // The level and the background swap places compared with "AAA on white 10.4:1", so this piece
    // cannot be built by joining translated words in the English order.
    EXPECT_EQ(sampleNamed("color").descriptor().metaLine(turkish, sampleNow), "Hex · beyaz üzerinde AAA 10,4:1");
    // The count covers all 5 files although only three are named. The list ends in "ve" without a
    // comma before it, unlike the English "b.txt, and c d.txt".
    EXPECT_EQ(sampleNamed("files").descriptor().accessibilityLabel(turkish, sampleNow),
              "5 dosya, a.txt, b.txt ve c d.txt, 8 kB, kaynak: Firefox, 2 saat önce.");
    EXPECT_EQ(sampleNamed("concealed").descriptor().accessibilityLabel(turkish, sampleNow),
              "Hassas öğe, KeePassXC tarafından gizlendi, kaynak: KeePassXC, içerik gizli, 1 dakika sonra silinecek.");
    // The two numbers of the ratio trade places: English says "10.4 to 1", Turkish puts the 1
    // first.
    EXPECT_EQ(sampleNamed("color").descriptor().accessibilityLabel(turkish, sampleNow),
              "Renk, koyu mavi, onaltılık 1E3A8A, kaynak: Firefox, 2 saat önce, beyaz üzerinde kontrast oranı 1'e karşı 10,4.");
}

// Whatever a masked clip holds, none of its text reaches a text or a label, and it is never
// analysed; only its own title and the description of its secret are shown.
TEST_F(ClipDescriptorTextsTest, MaskedClipsShowNoneOfTheirText)
{
    // Added to every summary below and then searched for in every text, so a single hit shows that
    // masked content got through.
    const std::string marker = "Zq7marker";
    for (const DescriptorSample& sample : descriptorSamples()) {
        for (const Sensitivity sensitivity : {Sensitivity::sensitive, Sensitivity::concealed}) {
            SCOPED_TRACE(sample.name + (sensitivity == Sensitivity::sensitive ? " sensitive" : " concealed"));
            // Works on a copy, since the other tests read the same shared samples.
            ClipSummary summary = sample.summary;
            summary.sensitivity = sensitivity;
            // A title of its own is shown even on a masked clip. Clearing it makes the descriptor
            // compose one, which is where the clip's text could slip in.
            summary.title = std::nullopt;
            summary.previewText += "\n" + marker;
            // Keeps the recorded size in step with the text that was just lengthened; size()
            // counts bytes, not characters.
            summary.byteSize = static_cast<std::int64_t>(summary.previewText.size());
            // Secret facets are left alone because their value is meant to be described:
            // "creditCard:4242" shows as "Card ending 4242". Any other facet's value counts as
            // content and must stay hidden.
            if (summary.primaryFacet && summary.primaryFacet->kind != FacetKind::secret)
                summary.primaryFacet->value += marker;
            const ClipAnalysis analysis = ClipAnalysis::analyze(summary);
            // A masked clip gets the default analysis even when its text would parse, as that of
            // the JSON samples does.
            EXPECT_EQ(analysis, ClipAnalysis{});
            const ClipDescriptor descriptor(summary, sample.detail, analysis);
            EXPECT_EQ(descriptor.facts().display, "");
            // Covers all six texts the table test compares. A missing meta line counts as empty,
            // which cannot contain the marker.
            for (const std::string& text :
                 {descriptor.title(english), descriptor.subtitle(english, sampleNow), descriptor.metaLine(english, sampleNow).value_or(""),
                  descriptor.accessibilityLabel(english, sampleNow), descriptor.kindLabel(english), descriptor.typeName(english)})
                EXPECT_EQ(text.find(marker), std::string::npos) << text;
        }
    }
}

// A title of the clip's own is used if anything is left after trimming. Without one, a secret
// facet describes itself, and without that the sensitivity decides: "Sensitive clip", or
// "Concealed" with the source app's name when there is one.
TEST_F(ClipDescriptorTextsTest, TitlesOfMaskedClipsNameTheirSecretOrWhatMaskedThem)
{
    struct Case {
        std::string name;
        Sensitivity sensitivity;
        std::optional<Facet> facet;
        std::optional<std::string> title;
        bool fromApp;
        std::string expected;
    };
    // A secret's value splits at the colon into its type and a detail: "creditCard:4242" names the
    // digits, while "creditCard" alone gives the general "Card number". In an own title inner
    // whitespace becomes one space, so a tab between two words reads as a space, and a title of
    // nothing but whitespace counts as none.
    const std::vector<Case> cases{
        {"card with digits", Sensitivity::sensitive, Facet{FacetKind::secret, "creditCard:4242"}, std::nullopt, true, "Card ending 4242"},
        {"card without digits", Sensitivity::sensitive, Facet{FacetKind::secret, "creditCard"}, std::nullopt, true, "Card number"},
        {"api key of a vendor", Sensitivity::sensitive, Facet{FacetKind::secret, "apiKey:Stripe"}, std::nullopt, true, "API key · Stripe"},
        {"no secret", Sensitivity::sensitive, std::nullopt, std::nullopt, true, "Sensitive clip"},
        {"concealed by an app", Sensitivity::concealed, std::nullopt, std::nullopt, true, "Concealed by Firefox"},
        {"concealed by no app", Sensitivity::concealed, std::nullopt, std::nullopt, false, "Concealed"},
        {"own title", Sensitivity::concealed, std::nullopt, std::string(" Bank\tPIN "), true, "Bank PIN"},
        {"blank own title", Sensitivity::concealed, std::nullopt, std::string(" \n "), true, "Concealed by Firefox"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        ClipSummary summary = sampleSummary(ContentKind::text, "secret", item.facet, item.sensitivity);
        summary.title = item.title;
        // The samples come from Firefox by default, so the row without an app has to remove it.
        if (!item.fromApp)
            summary.sourceApp = std::nullopt;
        EXPECT_EQ(ClipDescriptor(summary, std::nullopt, std::nullopt).title(english), item.expected);
    }
}

TEST_F(ClipDescriptorTextsTest, TitlesOfCodeSkipCommentsAndBraces)
{
    // In the first row the line comment, the three lines of the block comment and the lone brace
    // are passed over, and "let a = 1" is taken without its indentation. A "#!" line is skipped,
    // but any other line that starts with "#" is kept, because "#" does not mark a comment here.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"// header\n/* block\n * more\n */\n{\n  let a = 1\n}", "let a = 1"},
        {"#!/bin/sh\n\n\techo hi", "echo hi"},
        {"# a heading is not a comment here", "# a heading is not a comment here"},
        {"{\n}\n// only", "{"}, // no line qualifies: the first line
    };
    for (const auto& [text, title] : cases) {
        SCOPED_TRACE(text);
        // Neither a language facet nor an analysis is given, so the skipping works without knowing
        // the language.
        EXPECT_EQ(ClipDescriptor(sampleSummary(ContentKind::code, text), std::nullopt, std::nullopt).title(english), title);
    }
}

TEST_F(ClipDescriptorTextsTest, OneTimeCodesAreGroupedInThrees)
{
    // Whitespace is removed before grouping: " 12 34\t5 " becomes 12345 and then "123 45". Eight
    // digits split into 3, 3 and 2. Four digits stay whole, as "123 4" would leave a single digit
    // alone.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"123456", "123 456"}, {"12345678", "123 456 78"}, {"1234", "1234"}, {" 12 34\t5 ", "123 45"}, {"12345", "123 45"},
    };
    for (const auto& [text, grouped] : cases) {
        SCOPED_TRACE(text);
        const ClipDescriptor descriptor(sampleSummary(ContentKind::text, text, std::nullopt, Sensitivity::oneTimeCode), std::nullopt,
                                        std::nullopt);
        EXPECT_EQ(descriptor.groupedCode(), grouped);
    }
}

TEST_F(ClipDescriptorTextsTest, MetaLinesFallBackWhenFactsOrAnalysesAreMissing)
{
    // A text cut at the facts' limit is described by its size.
    ClipSummary longText = sampleSummary(ContentKind::text, std::string(5000, 'a'));
    // 5000 letters are 5000 bytes, written as "5 kB" in units of 1000. A short text would show its
    // character count here instead.
    EXPECT_EQ(ClipDescriptor(longText, std::nullopt, std::nullopt).metaLine(english, sampleNow), "5 kB");

    const ClipSummary invalidJSON = sampleSummary(ContentKind::json, "{\"a\": }");
    // The value after "a" is missing, so the analysis finds the text malformed. The meta line says
    // so, and the title below falls back to "JSON" because there is no object whose keys could be
    // counted.
    EXPECT_EQ(ClipDescriptor(invalidJSON, std::nullopt, ClipAnalysis::analyze(invalidJSON)).metaLine(english, sampleNow), "Invalid");
    EXPECT_EQ(ClipDescriptor(invalidJSON, std::nullopt, ClipAnalysis::analyze(invalidJSON)).title(english), "JSON");

    // A token without issuer and expiry has no meta line.
    const ClipSummary bareToken = sampleSummary(ContentKind::text, "eyJhbGciOiJub25lIn0.eyJzdWIiOiJhZGEifQ.", Facet{FacetKind::jwt, ""});
    const ClipAnalysis tokenAnalysis = ClipAnalysis::analyze(bareToken);
    // Makes sure the token was decoded. A token that was not analysed has no meta line either, so
    // without this check the next expectation could pass for the wrong reason.
    ASSERT_TRUE(tokenAnalysis.jwt);
    EXPECT_EQ(ClipDescriptor(bareToken, std::nullopt, tokenAnalysis).metaLine(english, sampleNow), std::nullopt);
}

TEST_F(ClipDescriptorTextsTest, SpokenLabelsCutLongTitlesAndUncountedCode)
{
    // Ten characters over the limit for spoken titles: the label keeps 120 of the 130 and adds no
    // ellipsis.
    ClipSummary longLine = sampleSummary(ContentKind::text, std::string(130, 'x'));
    EXPECT_EQ(ClipDescriptor(longLine, std::nullopt, std::nullopt).accessibilityLabel(english, sampleNow),
              std::string(120, 'x') + ", text, from Firefox, 2 hours ago.");

    // Twelve lines of code are counted while the text is whole, also beside other formats that
    // make the clip larger than its text, and not once the store cut it.
    std::string code;
    // Each pass ends its line with a newline, so the text itself ends in one; the expected count
    // is 12, which means that the empty rest after it is not a line.
    for (int line = 0; line < 12; ++line)
        code += "let value" + std::to_string(line) + " = 1\n";
    ClipSummary whole = sampleSummary(ContentKind::code, code, Facet{FacetKind::codeLanguage, "swift"});
    EXPECT_EQ(ClipDescriptor(whole, std::nullopt, std::nullopt).accessibilityLabel(english, sampleNow),
              "Swift code, 12 lines, starts with let value0 = 1, from Firefox, 2 hours ago.");
    // A size above the text's length does not by itself mean that the text was cut. This preview
    // is far from full, so the count is still reliable.
    whole.byteSize *= 4;
    EXPECT_EQ(ClipDescriptor(whole, std::nullopt, std::nullopt).accessibilityLabel(english, sampleNow),
              "Swift code, 12 lines, starts with let value0 = 1, from Firefox, 2 hours ago.");
    // The slashes alone are previewLimit long, so together with the code the text goes past the
    // limit.
    ClipSummary cut =
        sampleSummary(ContentKind::code, code + std::string(ClipSummary::previewLimit, '/'), Facet{FacetKind::codeLanguage, "swift"});
    // Now both signs of a cut text are present: the preview is full and the clip is larger than
    // it.
    cut.byteSize *= 2;
    // The count is left out, since a number taken from part of the code would be wrong. The first
    // line is still known and is spoken as before.
    EXPECT_EQ(ClipDescriptor(cut, std::nullopt, std::nullopt).accessibilityLabel(english, sampleNow),
              "Swift code, starts with let value0 = 1, from Firefox, 2 hours ago.");
}

// A clip's age is always in the past: one copied this instant, or stamped a moment after the
// clock the label is read by, is "0 seconds ago", never "in 0 seconds".
TEST_F(ClipDescriptorTextsTest, SpokenAgesOfClipsJustCopiedAreInThePast)
{
    // Offsets are in milliseconds from sampleNow. -5000 is five seconds earlier and is spoken as
    // such; 400 and 3000 lie in the future and are both held at zero, so the size of the clock
    // difference does not show.
    const struct {
        std::int64_t afterNow;
        const char* age;
    } cases[] = {{-5000, "5 seconds ago"}, {0, "0 seconds ago"}, {400, "0 seconds ago"}, {3000, "0 seconds ago"}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.afterNow);
        ClipSummary summary = sampleSummary(ContentKind::text, "Hello, world");
        summary.createdAt = Timestamp(sampleNow.milliseconds + item.afterNow);
        EXPECT_EQ(ClipDescriptor(summary, std::nullopt, std::nullopt).accessibilityLabel(english, sampleNow),
                  std::string("Hello, world, text, from Firefox, ") + item.age + ".");
    }
}

// The label is chosen in order: the other device's name, then the source app, then "Unknown app".
TEST_F(ClipDescriptorTextsTest, SourceLabelPrefersTheOtherDevice)
{
    const ClipSummary fromApp = sampleSummary(ContentKind::text, "hello");
    ClipDetail detail = testing::detailOf(fromApp);
    // The device is recorded only in the detail, so the same clip reads "Firefox" until its detail
    // is there and "From Ada's phone" afterwards.
    detail.provenance.remoteDevice = "Ada's phone";
    EXPECT_EQ(ClipDescriptor(fromApp, detail, std::nullopt).sourceLabel(english), "From Ada's phone");
    EXPECT_EQ(ClipDescriptor(fromApp, std::nullopt, std::nullopt).sourceLabel(english), "Firefox");
    // A copy, so that removing the app does not change the summary used above.
    ClipSummary unknown = fromApp;
    unknown.sourceApp = std::nullopt;
    EXPECT_EQ(ClipDescriptor(unknown, std::nullopt, std::nullopt).sourceLabel(english), "Unknown app");
}

} // namespace
} // namespace tavlo
