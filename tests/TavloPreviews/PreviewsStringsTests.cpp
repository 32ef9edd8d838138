// The previews' catalogue: every key and its accessor, the English defaults, the choosing
// accessors, and the cache of the texts without arguments. The cache lives as long as the process,
// so each test uses locales no other test uses.
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/Text/LocalizedTextCache.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <latch>
#include <set>
#include <thread>

namespace tavlo {
namespace {

// Derives the accessor's name from a catalogue key by dropping the prefix and joining the rest in
// camel case: "previews.meta.image" becomes "metaImage".
std::string accessorNameOf(std::string_view key)
{
    std::string name;
    bool capitalise = false;
    // The prefix is cut off by length without being compared; the test checks it separately. A key
    // shorter than the prefix would make substr throw.
    for (const char character : key.substr(std::string_view("previews.").size())) {
        // The dot itself is dropped and only leaves a note that the next character is to be
        // raised.
        if (character == '.') {
            capitalise = true;
            continue;
        }
        // The cast to unsigned char comes first because toupper is undefined for negative values,
        // which a plain char can hold.
        name += capitalise ? static_cast<char>(std::toupper(static_cast<unsigned char>(character))) : character;
        capitalise = false;
    }
    return name;
}

TEST(PreviewsStringsTests, EveryKeyIsUniqueAndNamesItsAccessor)
{
    // Each of these accessors picks one of several keys by its arguments, so its name cannot be
    // worked out from the key. An entry that names one of them is excused from the naming rule
    // below.
    const std::set<std::string_view> choosers{"secret",  "sensitiveConcealed", "colorLevel", "metaIdentifier",
                                              "snippet", "a11yKind",           "colorName",  "colorModifier"};
    std::set<std::string_view> keys;
    std::size_t cached = 0;
    for (const PreviewsString& string : PreviewsStrings::entries()) {
        SCOPED_TRACE(string.key);
        EXPECT_TRUE(string.key.starts_with("previews."));
        // The insertion reports false for a key already in the set, so a duplicate fails here
        // under its own name.
        EXPECT_TRUE(keys.insert(string.key).second);
        EXPECT_FALSE(string.comment.empty());
        // An entry has its own accessor, or is reached through a choosing one.
        EXPECT_TRUE(string.accessor == accessorNameOf(string.key) || choosers.contains(string.accessor));
        // The flag adds one for each text that is kept in the cache.
        cached += string.cached;
    }
    // These totals are fixed on purpose: adding or removing an entry, or changing whether it is
    // cached, means changing them here as well.
    EXPECT_EQ(cached, 26U);
    EXPECT_EQ(keys.size(), 106U);
}

TEST(PreviewsStringsTests, EnglishDefaultsAreByteExact)
{
    // The middle dot and the multiplication sign are written as escapes in the expected texts, so
    // a look-alike character in the catalogue fails the comparison.
    const Locale english("en_US");
    EXPECT_EQ(PreviewsStrings::jsonObject(1, english), "Object \u00B7 1 key");
    EXPECT_EQ(PreviewsStrings::jsonObject(3, english), "Object \u00B7 3 keys");
    EXPECT_EQ(PreviewsStrings::jsonArray(1, english), "Array \u00B7 1 item");
    EXPECT_EQ(PreviewsStrings::metaTableSize(2, 3, english), "2 rows \u00D7 3 columns");
    // The time arrives as finished text and is put in as it is; the accessor adds only the words
    // around it.
    EXPECT_EQ(PreviewsStrings::jwtExpires("in 2 hours", english), "Expires in 2 hours");
    EXPECT_EQ(PreviewsStrings::oneTimeCodeTitle("123 456", english), "Code 123 456");
    // The level comes before the ratio in both the arguments and the text. Both are strings, so
    // the compiler would not notice if they were swapped.
    EXPECT_EQ(PreviewsStrings::colorContrastOnWhite("AA", "4.6:1", english), "AA on white 4.6:1");
    EXPECT_EQ(PreviewsStrings::colorContrastOnBlack("Fail", "1.2:1", english), "Fail on black 1.2:1");
    EXPECT_EQ(PreviewsStrings::textTruncated("4 kB", "12 MB", english), "Showing the first 4 kB of 12 MB");
    EXPECT_EQ(PreviewsStrings::jsonInvalidAtLine(12, english), "Invalid at line 12");
    EXPECT_EQ(PreviewsStrings::sensitiveRevealHint(english), "Hold Alt to reveal");
    EXPECT_EQ(PreviewsStrings::actionShowInMaps(english), "Show in Maps");
    EXPECT_EQ(PreviewsStrings::metaContentHidden(english), "content hidden");
    EXPECT_EQ(PreviewsStrings::fileMissing(english), "File moved or deleted");
}

TEST(PreviewsStringsTests, CountsChooseTheSingularOnlyAtOne)
{
    // Turkish takes no plural after a number: one form for every count.
    struct Case {
        std::int64_t count;
        const char* lines;
        const char* fields;
        const char* turkishLines;
        const char* turkishFields;
    };
    // Zero and minus one take the English plural: the singular depends on the count being exactly
    // 1, not on its size without the sign.
    for (const Case& test :
         {Case{1, "1 line", "1 field", "1 satır", "1 alan"}, Case{0, "0 lines", "0 fields", "0 satır", "0 alan"},
          Case{2, "2 lines", "2 fields", "2 satır", "2 alan"}, Case{-1, "-1 lines", "-1 fields", "-1 satır", "-1 alan"}}) {
        SCOPED_TRACE(test.count);
        EXPECT_EQ(PreviewsStrings::metaLines(test.count, Locale("en_US")), test.lines);
        EXPECT_EQ(PreviewsStrings::snippetFields(test.count, Locale("en_US")), test.fields);
        EXPECT_EQ(PreviewsStrings::metaLines(test.count, Locale("tr_TR")), test.turkishLines);
        EXPECT_EQ(PreviewsStrings::snippetFields(test.count, Locale("tr_TR")), test.turkishFields);
    }
    EXPECT_EQ(PreviewsStrings::metaCharacters(1, Locale("en_US")), "1 character");
    EXPECT_EQ(PreviewsStrings::metaFiles(5, Locale("en_US")), "5 files");
}

TEST(PreviewsStringsTests, TableSizeFollowsBothCounts)
{
    struct Case {
        std::int64_t rows;
        std::int64_t columns;
        const char* text;
    };
    // The rows and columns choose their forms independently, so the four cases cover each pairing
    // of singular and plural, with zero counted as plural.
    for (const Case& test : {Case{1, 1, "1 row \u00D7 1 column"}, Case{1, 4, "1 row \u00D7 4 columns"},
                             Case{3, 1, "3 rows \u00D7 1 column"}, Case{0, 0, "0 rows \u00D7 0 columns"}}) {
        EXPECT_EQ(PreviewsStrings::metaTableSize(test.rows, test.columns, Locale("en_US")), test.text);
    }
}

TEST(PreviewsStringsTests, SecretDescriptionsByKindAndDetail)
{
    using Kind = SecretDescription::Kind;
    struct Case {
        Kind kind;
        std::optional<std::string> detail;
        const char* english;
    };
    const Locale english("en_US");
    // An empty detail counts as none, so "Card number" appears for both and no text ends in a
    // dangling "ending". Cards and IBANs say "ending" before the detail, while API keys and ID
    // numbers set it after a middle dot.
    for (const Case& test : {
             Case{Kind::creditCard, "", "Card number"},
             Case{Kind::creditCard, std::nullopt, "Card number"},
             Case{Kind::creditCard, "4242", "Card ending 4242"},
             Case{Kind::iban, std::nullopt, "IBAN"},
             Case{Kind::iban, "0123", "IBAN ending 0123"},
             Case{Kind::apiKey, "Acme", "API key \u00B7 Acme"},
             Case{Kind::apiKey, std::nullopt, "API key"},
             Case{Kind::privateKey, std::nullopt, "Private key"},
             Case{Kind::jwt, std::nullopt, "Access token"},
             Case{Kind::password, "", "Password"},
             Case{Kind::seedPhrase, std::nullopt, "Recovery phrase"},
             Case{Kind::nationalID, "TR", "ID number \u00B7 TR"},
             Case{Kind::highEntropySecret, std::nullopt, "Secret"},
         }) {
        SCOPED_TRACE(test.english);
        EXPECT_EQ(PreviewsStrings::secret(test.kind, test.detail, english), test.english);
    }
    EXPECT_EQ(PreviewsStrings::secret(Kind::iban, std::nullopt, Locale("tr_TR")), "IBAN");
    EXPECT_EQ(PreviewsStrings::sensitiveConcealed("KeePassXC", english), "Concealed by KeePassXC");
    // Without the name of an app the sentence is a shorter text of its own, not the longer one
    // with a gap in it.
    EXPECT_EQ(PreviewsStrings::sensitiveConcealed(std::nullopt, english), "Concealed");
}

TEST(PreviewsStringsTests, ColorLevelByRatio)
{
    const Locale english("en_US");
    // Each level includes its lower bound: 7, 4.5 and 3 reach AAA, AA and AA Large, and a
    // hundredth less falls to the next level down. NaN meets none of the bounds and so ends at
    // Fail, the cautious answer.
    for (const auto& [ratio, level] : std::vector<std::pair<double, const char*>>{{21.0, "AAA"},
                                                                                  {7.0, "AAA"},
                                                                                  {6.99, "AA"},
                                                                                  {4.5, "AA"},
                                                                                  {4.49, "AA Large"},
                                                                                  {3.0, "AA Large"},
                                                                                  {2.99, "Fail"},
                                                                                  {1.0, "Fail"},
                                                                                  {std::nan(""), "Fail"}}) {
        SCOPED_TRACE(ratio);
        EXPECT_EQ(PreviewsStrings::colorLevel(ratio, english), level);
    }
}

TEST(PreviewsStringsTests, MetaIdentifierByFacetKind)
{
    // Kinds without a word of their own, here jwt and link, fall back to "Identifier" rather than
    // to an empty text.
    for (const auto& [kind, text] : std::vector<std::pair<FacetKind, const char*>>{{FacetKind::uuid, "UUID"},
                                                                                   {FacetKind::hash, "Hash"},
                                                                                   {FacetKind::ipAddress, "IP address"},
                                                                                   {FacetKind::semver, "Version"},
                                                                                   {FacetKind::jwt, "Identifier"},
                                                                                   {FacetKind::link, "Identifier"}}) {
        EXPECT_EQ(PreviewsStrings::metaIdentifier(kind, Locale("en_US")), text);
    }
    EXPECT_EQ(PreviewsStrings::metaIdentifier(FacetKind::uuid, Locale("tr_TR")), "UUID");
}

TEST(PreviewsStringsTests, SnippetPillsByKindAndArgument)
{
    using Kind = TemplatePiece::Placeholder::Kind;
    struct Case {
        Kind kind;
        std::optional<std::string> argument;
        const char* pill;
    };
    // For fields the pill is the first part of the argument that is not empty, split at the bars:
    // "Name|Ada" gives Name and "|Red|Blue" gives Red. "||" has no such part and is shown whole,
    // while an empty or absent argument gives "Field". Dates and clipboard pieces ignore their
    // argument, so "yyyy" is still "Date".
    for (const Case& test : {
             Case{Kind::input, "Name|Ada", "Name"},
             Case{Kind::choice, "|Red|Blue", "Red"},
             Case{Kind::input, "||", "||"},
             Case{Kind::input, "", "Field"},
             Case{Kind::snippet, std::nullopt, "Field"},
             Case{Kind::snippet, "signature", "signature"},
             Case{Kind::date, "yyyy", "Date"},
             Case{Kind::dateTime, std::nullopt, "Date"},
             Case{Kind::time, std::nullopt, "Time"},
             Case{Kind::clip, "2", "Clipboard"},
             Case{Kind::clipboard, std::nullopt, "Clipboard"},
             Case{Kind::cursor, std::nullopt, "Cursor"},
         }) {
        SCOPED_TRACE(test.pill);
        EXPECT_EQ(PreviewsStrings::snippet(test.kind, test.argument, Locale("en_US")), test.pill);
    }
}

TEST(PreviewsStringsTests, SpokenKindWords)
{
    using Case = AccessibilityKind::Case;
    const Locale english("en_US");
    // The comparison is exact in case: "Image" and "Color" start with a capital where "link" and
    // "table" do not. The last entry carries a language, whose name is put before the word code.
    const std::vector<std::pair<AccessibilityKind, const char*>> cases{
        {Case::text, "text"},           {Case::richText, "rich text"},
        {Case::markdown, "Markdown"},   {Case::link, "link"},
        {Case::email, "email address"}, {Case::phone, "phone number"},
        {Case::address, "address"},     {Case::date, "date"},
        {Case::code, "code"},           {Case::shellCommand, "shell command"},
        {Case::json, "JSON"},           {Case::table, "table"},
        {Case::filePath, "file path"},  {Case::file, "file"},
        {Case::image, "Image"},         {Case::pdf, "PDF document"},
        {Case::emoji, "emoji"},         {Case::color, "Color"},
        {Case::token, "web token"},     {AccessibilityKind::languageCode("Ruby"), "Ruby code"},
    };
    for (const auto& [kind, word] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(PreviewsStrings::a11yKind(kind, english), word);
    }
    EXPECT_EQ(PreviewsStrings::a11yKind(Case::json, Locale("tr_TR")), "JSON");
}

TEST(PreviewsStringsTests, SpokenColourNamesAndParts)
{
    const Locale english("en_US");
    struct Case {
        ColorFamily family;
        ColorModifier modifier;
        const char* name;
    };
    // With no modifier the family's name stands alone, without a leading space or an extra word.
    for (const Case& test :
         {Case{ColorFamily::blue, ColorModifier::deep, "deep blue"}, Case{ColorFamily::green, ColorModifier::muted, "muted green"},
          Case{ColorFamily::pink, ColorModifier::light, "light pink"}, Case{ColorFamily::gray, ColorModifier::none, "gray"},
          Case{ColorFamily::white, ColorModifier::none, "white"}, Case{ColorFamily::indigo, ColorModifier::none, "indigo"}}) {
        EXPECT_EQ(PreviewsStrings::colorModifier(test.family, test.modifier, english), test.name);
    }
    EXPECT_EQ(PreviewsStrings::a11yContrastOnWhite("8.6", english), "contrast 8.6 to 1 on white");
    // The digits arrive already spaced, which lets a screen reader say them one by one; the
    // accessor does not space them itself.
    EXPECT_EQ(PreviewsStrings::a11yOneTimeCode("1 2 3 4 5 6", english), "One-time code 1 2 3 4 5 6");
    EXPECT_EQ(PreviewsStrings::a11yFrom("Firefox", english), "from Firefox");
    EXPECT_EQ(PreviewsStrings::a11yHex("1E3A8A", english), "hex 1E3A8A");
}

// Counts how many texts are resolved while the calls run. The counter belongs to the whole
// process, so only the difference means anything, and a text resolved on another thread in the
// meantime would be counted too.
std::uint64_t resolutionsDuring(const std::function<void()>& calls)
{
    const std::uint64_t before = PreviewsStrings::resolutionCount();
    calls();
    return PreviewsStrings::resolutionCount() - before;
}

TEST(PreviewsStringsTests, CachesArgumentFreeTextsPerKeyAndLocaleIdentifier)
{
    LocalizedTextCache& cache = PreviewsStrings::cache();
    // Other tests may already have filled the cache, so entries are compared with this starting
    // count rather than with a fixed number.
    const std::size_t entriesBefore = cache.entryCount();
    EXPECT_EQ(resolutionsDuring([] { EXPECT_EQ(PreviewsStrings::metaImage(Locale("en_AU")), "Image"); }), 1U);
    // The hyphen and the underscore name the same locale identifier, so this call finds the entry
    // that the line above made and resolves nothing.
    EXPECT_EQ(resolutionsDuring([] { EXPECT_EQ(PreviewsStrings::metaImage(Locale("en-AU")), "Image"); }), 0U);
    EXPECT_EQ(resolutionsDuring([] { PreviewsStrings::metaImage(Locale("de_AT")); }), 1U);
    // Three calls leave two entries, one for en_AU and one for de_AT.
    EXPECT_EQ(cache.entryCount(), entriesBefore + 2);
    // An entry is filed under the key and the locale identifier joined by a bar, with the
    // underscore form of the identifier.
    EXPECT_EQ(cache.text("previews.meta.image|en_AU"), "Image");
    // Texts with arguments, and those reached through a choosing accessor, resolve every time.
    EXPECT_EQ(resolutionsDuring([] { PreviewsStrings::metaLines(2, Locale("en_AU")); }), 1U);
    // The same call as before costs one resolution again, which shows that the first one was not
    // kept.
    EXPECT_EQ(resolutionsDuring([] { PreviewsStrings::metaLines(2, Locale("en_AU")); }), 1U);
    EXPECT_EQ(resolutionsDuring([] { PreviewsStrings::metaIdentifier(FacetKind::hash, Locale("en_AU")); }), 1U);
    // The count has not moved since the check above, so the calls in between left nothing behind.
    EXPECT_EQ(cache.entryCount(), entriesBefore + 2);
}

TEST(PreviewsStringsTests, ThreadsMissingTheSameKeyTogetherLeaveOneEntry)
{
    LocalizedTextCache& cache = PreviewsStrings::cache();
    const std::size_t entriesBefore = cache.entryCount();
    const Locale jamaica("en_JM");
    // Each thread waits here until both have arrived, so the two lookups start close together.
    // That makes a shared miss likely but does not force it, and the checks below hold either way.
    std::latch start(2);
    // Each thread writes to its own element, so the texts need no lock.
    std::string texts[2];
    const auto ask = [&](std::string& into) {
        start.arrive_and_wait();
        into = PreviewsStrings::colorPass(jamaica);
    };
    // std::thread copies its arguments, so std::ref is needed for the lambda to write into the
    // array and not into a copy.
    std::thread first(ask, std::ref(texts[0]));
    std::thread second(ask, std::ref(texts[1]));
    // Both joins must come before the texts are read: they make the threads' writes visible here,
    // and destroying a thread that is still joinable would end the process.
    first.join();
    second.join();
    EXPECT_EQ(texts[0], "Pass");
    EXPECT_EQ(texts[1], "Pass");
    // Both threads may resolve the text, so the number of resolutions is not checked; what counts
    // is that only one entry remains.
    EXPECT_EQ(cache.entryCount(), entriesBefore + 1);
}

TEST(PreviewsStringsTests, SelftestSampleIsTranslated)
{
    const char* saved = std::getenv("LC_ALL");
    // The old value is copied at once, because the setenv calls below may invalidate the pointer
    // from getenv.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    // The sample takes no locale argument and finds its language through the environment. LC_ALL
    // is set because it outranks LANG and the other LC_ variables, so the machine's own settings
    // do not matter.
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
    EXPECT_EQ(PreviewsStrings::selftestSample(), "Önizleme kataloğu Türkçe.");
    // The second call in the same process must follow the changed variable, so the first answer
    // cannot simply be kept and returned again.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(PreviewsStrings::selftestSample(), "The previews catalogue is in English.");
    // The checks above do not stop the test when they fail, so this runs after a failed check too
    // and later tests find the environment as it was.
    if (previous)
        setenv("LC_ALL", previous->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace
} // namespace tavlo
