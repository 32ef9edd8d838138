// The bilingual word tables of the query language and the cleaning of source domains.
#include "TavloSearch/QueryVocabulary.h"

#include "TavloSupport/SearchText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace tavlo {
namespace {

using namespace QueryVocabulary;

// Checks the word tables that map English and Turkish words to keys, kinds, facets, states, sorts,
// dates and weekdays, and the function that reduces an address to its host. The tables are plain
// maps, so the tests look words up through one helper that normalizes the typed word first, while
// the word functions are called with the raw text. Words that look plausible but are unknown must
// give no value instead of a near match.
template <typename Value> std::optional<Value> find(const std::unordered_map<std::string, Value>& table, std::string_view typed)
{
    // The table keys are in normalized form, so the typed word has to pass through the same step.
    // That is how "ÖNCE", "önce" and "once" all reach the one entry for before.
    auto found = table.find(SearchText::normalized(typed));
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

TEST(QueryVocabulary, KeywordsMatchWhateverTheCaseAndAccents)
{
    const std::pair<const char*, Key> cases[] = {
        {"ÖNCE", Key::before}, {"önce", Key::before}, {"once", Key::before},  {"SIRALA", Key::sort}, {"sırala", Key::sort},
        {"Tür", Key::type},    {"kind", Key::type},   {"uygulama", Key::app}, {"İN", Key::board},    {"koleksiyon", Key::board},
        {"etiket", Key::tag},  {"durum", Key::state}, {"kaynak", Key::from},  {"var", Key::has},     {"tarih", Key::on},
    };
    for (const auto& [typed, key] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(find(keywords(), typed), key);
    }
    // Pins the size of the table, so adding or removing a keyword means updating this number.
    EXPECT_EQ(keywords().size(), 29u);
    EXPECT_EQ(find(keywords(), "onc"), std::nullopt); // no prefix matching
}

TEST(QueryVocabulary, KindAndFacetWordsIncludeRawNamesAndSynonyms)
{
    using Kind = std::variant<ContentKind, FacetKind>;
    // An empty expectation means that neither table knows the word. "pictures" is such a case:
    // plurals match only if they are listed, as "Bağlantılar" is.
    const std::pair<const char*, std::optional<Kind>> cases[] = {
        {"Görsel", ContentKind::image},       {"gorsel", ContentKind::image},
        {"IMG", ContentKind::image},          {"fotoğraf", ContentKind::image},
        {"richText", ContentKind::richText},  {"filepath", ContentKind::filePath},
        {"Bağlantılar", ContentKind::link},   {"e-posta", ContentKind::email},
        {"diğer", ContentKind::other},        {"yazı", ContentKind::text},
        {"date", ContentKind::date},          {"md", FacetKind::markdown},
        {"Markdown", FacetKind::markdown},    {"codeLanguage", FacetKind::codeLanguage},
        {"dil", FacetKind::codeLanguage},     {"ip", FacetKind::ipAddress},
        {"kargo", FacetKind::trackingNumber}, {"uuid", FacetKind::uuid},
        {"pictures", std::nullopt},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        // The parser asks for content kinds first, so a word of both tables is a content kind.
        std::optional<Kind> found;
        if (auto kind = find(kindWords(), typed))
            found = *kind;
        else if (auto facet = find(facetWords(), typed))
            found = *facet;
        // The variant also compares which enum it holds, so a date found as a facet would not
        // equal the expected content kind date.
        EXPECT_EQ(found, expected);
    }
    EXPECT_EQ(find(facetWords(), "date"), FacetKind::date); // present, but shadowed by the kind
}

// The functions here normalize by themselves, as "SABİT" and "BUGÜN" show; only the weekday table
// is searched through the helper.
TEST(QueryVocabulary, WordClassesAndWeekdays)
{
    const SearchFilter pinned(SearchFilter::Case::pinnedOnly);
    const SearchFilter locked(SearchFilter::Case::lockedOnly);
    const SearchFilter edited(SearchFilter::Case::editedOnly);
    EXPECT_EQ(stateFilter("Sabitlenmiş"), pinned);
    EXPECT_EQ(stateFilter("kilit"), locked);
    EXPECT_EQ(stateFilter("düzenlendi"), edited);
    EXPECT_EQ(stateFilter("archived"), std::nullopt);
    // Accepts only the words for pinned, not every word that names a state, so "locked" is refused
    // although it is a valid state.
    EXPECT_TRUE(isPinnedWord("SABİT"));
    EXPECT_FALSE(isPinnedWord("locked"));

    EXPECT_EQ(sortOrder("best"), SearchSort::relevance);
    EXPECT_EQ(sortOrder("eşleşme"), SearchSort::relevance);
    EXPECT_EQ(sortOrder("son"), SearchSort::recency);
    EXPECT_EQ(sortOrder("new"), SearchSort::recency);
    EXPECT_EQ(sortOrder("oldest"), std::nullopt);

    EXPECT_EQ(hasFilter("OCR"), SearchFilter(SearchFilter::Case::hasRecognizedText));
    // The same word names the text kind in the kind table. What it means depends on the key it is
    // typed after.
    EXPECT_EQ(hasFilter("yazı"), SearchFilter(SearchFilter::Case::hasRecognizedText));
    EXPECT_EQ(hasFilter("image"), std::nullopt);

    EXPECT_EQ(dateWord("dün"), DateWord::yesterday);
    EXPECT_EQ(dateWord("BUGÜN"), DateWord::today);
    EXPECT_EQ(dateWord("ay"), DateWord::month);
    // "month" words match exactly; an unlisted plural gives nothing.
    EXPECT_EQ(dateWord("months"), std::nullopt);

    // Weekdays are numbered from Sunday as 1 to Saturday as 7, so Tuesday is 3 and the short form
    // "cmt" for Saturday is 7.
    EXPECT_EQ(find(weekdays(), "Salı"), 3);
    EXPECT_EQ(find(weekdays(), "ÇARŞAMBA"), 4);
    EXPECT_EQ(find(weekdays(), "prş"), 5);
    EXPECT_EQ(find(weekdays(), "sunday"), 1);
    EXPECT_EQ(find(weekdays(), "cmt"), 7);
}

TEST(QueryVocabulary, QuoteCharactersAreTheFourDoubleQuotes)
{
    for (const char* quote : {"\"", "\u201C", "\u201D", "\u201E"})
        EXPECT_TRUE(isQuoteCharacter(quote)) << quote;
    // The last entry is a straight quote followed by a combining accent. Together they form one
    // character that is not a quote, so the check has to look at the whole character and not just
    // its first byte.
    for (const char* other : {"'", "\u2018", "\u00AB", "\"\u0301"})
        EXPECT_FALSE(isQuoteCharacter(other)) << other;
}

TEST(QueryVocabulary, SourceDomainsCleanToABareHost)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"https://WWW.Example.COM:8443/path/page?q=1#top", "example.com"},
        {"www.example.com.", "example.com"},
        {"docs.github.com", "docs.github.com"},
        {"Sub.Example.co.uk/", "sub.example.co.uk"},
        {"xn--bcher-kva.example", "xn--bcher-kva.example"},
        {"bücher.example", "bücher.example"},
        {"localhost", std::nullopt},
        {"www.com", std::nullopt},
        {"example..com", std::nullopt},
        {"exa mple.com", std::nullopt},
        {"example_site.com", std::nullopt},
        {"https://", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(sourceDomain(value), expected);
    }
}

} // namespace
} // namespace tavlo
