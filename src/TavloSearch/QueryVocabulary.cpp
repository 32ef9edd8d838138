// The bilingual word tables of the query language and the cleaning of source domains.
#include "TavloSearch/QueryVocabulary.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSupport/SearchText.h"

#include <array>
#include <cassert>
#include <initializer_list>
#include <utility>

namespace tavlo::QueryVocabulary {

namespace {

// Inserts each word in normalised form; a word may stand in a table only once.
template <typename Value> void insertNormalized(std::unordered_map<std::string, Value>& table, std::string_view word, Value value)
{
    // emplace keeps the earlier value when two spellings normalise to the same word, so without
    // assertions a later duplicate is dropped. The attribute is there because only the assertion
    // reads the flag.
    [[maybe_unused]] bool inserted = table.emplace(SearchText::normalized(word), value).second;
    assert(inserted && "a vocabulary word occurs twice in its table");
}

// Both members are cheap to copy, but `words` doesn't own its words: an entry must be read while
// the braced list it was made from still exists. The tables are unaffected, as they keep
// normalised strings of their own.
template <typename Value> struct Synonyms {
    Value value;
    std::initializer_list<std::string_view> words;
};

// The table of a kind enumeration: every case's raw name, then the synonyms.
template <typename Kind> std::unordered_map<std::string, Kind> kindTable(std::initializer_list<Synonyms<Kind>> synonyms)
{
    std::unordered_map<std::string, Kind> table;
    // Walking the enumeration gives a new case its raw name here without an edit to the synonym
    // lists. A synonym that normalises to a raw name of the same table trips the assertion in
    // insertNormalized.
    for (Kind kind : allCases<Kind>())
        insertNormalized(table, rawValue(kind), kind);
    for (const auto& entry : synonyms) {
        for (std::string_view word : entry.words)
            insertNormalized(table, word, entry.value);
    }
    return table;
}

// A word class: a few stored words, each with its result. Words are stored normalised.
template <typename Result> struct WordClassEntry {
    // lookUp normalises only the value it is given, so a word stored here in any other form could
    // never match.
    std::string_view word;
    Result result;
};

// Scans in order and compares whole words. The arrays are small and constexpr, so unlike the maps
// they need no building at run time, but nothing checks them for duplicates: the first entry would
// win.
template <typename Result, std::size_t Count>
std::optional<Result> lookUp(const std::array<WordClassEntry<Result>, Count>& words, std::string_view value)
{
    const std::string normalized = SearchText::normalized(value);
    for (const auto& entry : words) {
        if (entry.word == normalized)
            return entry.result;
    }
    return std::nullopt;
}

// The count must equal the number of entries. Too small doesn't compile; too large leaves
// value-initialised entries with an empty word, which would give `today` for a value that
// normalises to nothing. The same holds for the arrays below.
constexpr std::array<WordClassEntry<DateWord>, 8> dateWords{{
    {"today", DateWord::today},
    {"bugun", DateWord::today},
    {"yesterday", DateWord::yesterday},
    {"dun", DateWord::yesterday},
    {"week", DateWord::week},
    {"hafta", DateWord::week},
    {"month", DateWord::month},
    {"ay", DateWord::month},
}};

// The pinnedOnly words also serve the board key through isPinnedWord, which classifyValue asks
// before it looks at pinboard names. A word added there therefore takes precedence over a pinboard
// of that name.
constexpr std::array<WordClassEntry<SearchFilter::Case>, 13> stateWords{{
    {"pinned", SearchFilter::Case::pinnedOnly},
    {"pin", SearchFilter::Case::pinnedOnly},
    {"sabit", SearchFilter::Case::pinnedOnly},
    {"sabitli", SearchFilter::Case::pinnedOnly},
    {"sabitlenmis", SearchFilter::Case::pinnedOnly},
    {"locked", SearchFilter::Case::lockedOnly},
    {"lock", SearchFilter::Case::lockedOnly},
    {"kilitli", SearchFilter::Case::lockedOnly},
    {"kilit", SearchFilter::Case::lockedOnly},
    {"edited", SearchFilter::Case::editedOnly},
    {"edit", SearchFilter::Case::editedOnly},
    {"duzenlenmis", SearchFilter::Case::editedOnly},
    {"duzenlendi", SearchFilter::Case::editedOnly},
}};

constexpr std::array<WordClassEntry<SearchSort>, 13> sortWords{{
    {"relevance", SearchSort::relevance},
    {"relevant", SearchSort::relevance},
    {"best", SearchSort::relevance},
    {"match", SearchSort::relevance},
    {"alaka", SearchSort::relevance},
    {"ilgi", SearchSort::relevance},
    {"eslesme", SearchSort::relevance},
    {"recent", SearchSort::recency},
    {"recency", SearchSort::recency},
    {"newest", SearchSort::recency},
    {"new", SearchSort::recency},
    {"yeni", SearchSort::recency},
    {"son", SearchSort::recency},
}};

// Only membership counts: hasFilter tests whether an entry was found, not its bool, so an entry
// with false would match as well.
constexpr std::array<WordClassEntry<bool>, 4> hasWords{{
    {"ocr", true},
    {"text", true},
    {"metin", true},
    {"yazi", true},
}};

bool isHostLabelCharacter(std::string_view character)
{
    if (character == "-")
        return true;
    // Judges a character by its first code point, so letters outside ASCII are accepted, while
    // "_", "@" and spaces are refused.
    const char32_t codePoint = firstCodePoint(character);
    return isLetter(codePoint) || isDecimalDigit(codePoint);
}

bool isHostLabel(std::string_view label)
{
    // Two dots in a row or a leading dot produce an empty label, and that makes the whole host
    // unusable.
    if (label.empty())
        return false;
    CharacterIterator characters(label);
    while (auto character = characters.next()) {
        if (!isHostLabelCharacter(*character))
            return false;
    }
    return true;
}

} // namespace

const std::unordered_map<std::string, Key>& keywords()
{
    // Initialising a function-local static is thread-safe, so concurrent first calls build one
    // table.
    static const auto table = [] {
        // Keys and values live in separate tables, so one word can serve as both: "tarih" before
        // the colon is Key::on, while as a value of `type` it is ContentKind::date.
        constexpr std::pair<std::string_view, Key> entries[] = {
            {"type", Key::type},     {"kind", Key::type},        {"tur", Key::type},    {"app", Key::app},       {"uygulama", Key::app},
            {"before", Key::before}, {"once", Key::before},      {"after", Key::after}, {"sonra", Key::after},   {"on", Key::on},
            {"date", Key::on},       {"tarih", Key::on},         {"board", Key::board}, {"in", Key::board},      {"pinboard", Key::board},
            {"pano", Key::board},    {"koleksiyon", Key::board}, {"tag", Key::tag},     {"etiket", Key::tag},    {"is", Key::state},
            {"durum", Key::state},   {"sort", Key::sort},        {"sirala", Key::sort}, {"siralama", Key::sort}, {"from", Key::from},
            {"domain", Key::from},   {"kaynak", Key::from},      {"has", Key::has},     {"var", Key::has},
        };
        std::unordered_map<std::string, Key> built;
        for (const auto& [word, key] : entries)
            insertNormalized(built, word, key);
        return built;
    }();
    return table;
}

const std::unordered_map<std::string, ContentKind>& kindWords()
{
    static const auto table = kindTable<ContentKind>({
        {ContentKind::text, {"plain", "plaintext", "metin", "yazı", "düz"}},
        {ContentKind::richText, {"rich", "rtf", "html", "zengin"}},
        {ContentKind::link, {"links", "url", "urls", "web", "bağlantı", "bağlantılar"}},
        {ContentKind::email, {"emails", "mail", "e-mail", "eposta", "e-posta"}},
        {ContentKind::phone, {"phones", "tel", "telefon"}},
        {ContentKind::address, {"addresses", "adres"}},
        {ContentKind::date, {"dates", "tarih"}},
        {ContentKind::color, {"colors", "colour", "colours", "renk", "renkler"}},
        {ContentKind::code, {"kod"}},
        {ContentKind::filePath, {"path", "paths", "yol"}},
        {ContentKind::image, {"images", "img", "picture", "photo", "screenshot", "resim", "görsel", "görseller", "fotoğraf"}},
        {ContentKind::file, {"files", "dosya", "dosyalar"}},
        {ContentKind::pdf, {"pdfs"}},
        {ContentKind::other, {"diğer"}},
    });
    return table;
}

const std::unordered_map<std::string, FacetKind>& facetWords()
{
    // typeFilter tries kindWords first, and no assertion compares the two tables, so a synonym
    // added here that is also a kind word would never be reached. Kinds and facets can't be mixed
    // in one value: "type:link,ip" gives no filter.
    static const auto table = kindTable<FacetKind>({
        {FacetKind::codeLanguage, {"language", "lang", "dil"}},
        {FacetKind::ipAddress, {"ip"}},
        {FacetKind::trackingNumber, {"tracking", "kargo"}},
        {FacetKind::coordinates, {"coords", "location", "konum"}},
        {FacetKind::markdown, {"md"}},
        {FacetKind::shellCommand, {"shell", "command", "komut"}},
        {FacetKind::stackTrace, {"trace", "stack"}},
    });
    return table;
}

const std::unordered_map<std::string, int>& weekdays()
{
    static const auto table = [] {
        // A named array keeps the word lists alive for the loop below. Accented spellings are fine
        // here because insertNormalized converts them.
        const Synonyms<int> days[] = {
            {1, {"sun", "sunday", "paz", "pazar"}},
            {2, {"mon", "monday", "pzt", "pazartesi"}},
            {3, {"tue", "tues", "tuesday", "sal", "salı"}},
            {4, {"wed", "wednesday", "çar", "çrş", "çarşamba"}},
            {5, {"thu", "thur", "thurs", "thursday", "per", "prş", "perşembe"}},
            {6, {"fri", "friday", "cum", "cuma"}},
            {7, {"sat", "saturday", "cmt", "cumartesi"}},
        };
        std::unordered_map<std::string, int> built;
        for (const auto& day : days) {
            for (std::string_view word : day.words)
                insertNormalized(built, word, day.value);
        }
        return built;
    }();
    return table;
}

bool isQuoteCharacter(std::string_view character)
{
    // Compares the whole grapheme, so a quote joined by a combining mark is not a quote character.
    // The escapes match only if string literals are encoded as UTF-8, like the query.
    return character == "\"" || character == "\u201C" || character == "\u201D" || character == "\u201E";
}

std::optional<DateWord> dateWord(std::string_view word)
{
    // classify asks this only after it has dealt with a leading "-", so "today" can become a
    // filter while "-today" stays free text.
    return lookUp(dateWords, word);
}

std::optional<SearchFilter> stateFilter(std::string_view value)
{
    if (auto filterCase = lookUp(stateWords, value))
        return SearchFilter(*filterCase);
    return std::nullopt;
}

bool isPinnedWord(std::string_view value)
{
    // An empty optional never equals a value, so an unknown word gives false, just as "locked"
    // does.
    return lookUp(stateWords, value) == SearchFilter::Case::pinnedOnly;
}

std::optional<SearchSort> sortOrder(std::string_view value)
{
    return lookUp(sortWords, value);
}

std::optional<SearchFilter> hasFilter(std::string_view value)
{
    if (lookUp(hasWords, value))
        return SearchFilter(SearchFilter::Case::hasRecognizedText);
    return std::nullopt;
}

std::optional<std::string> sourceDomain(std::string_view value)
{
    std::string host = lowercased(value);
    // The scheme has to go before the cut below, which would otherwise stop at its colon and leave
    // only "x".
    if (auto scheme = host.find("://"); scheme != std::string::npos)
        host.erase(0, scheme + 3);
    if (auto end = host.find_first_of("/?#:"); end != std::string::npos)
        host.erase(end);
    // Runs after the cut, which can expose a dot that stood before a port or path. A dot left here
    // would end the host in an empty label and reject it.
    while (!host.empty() && host.back() == '.')
        host.pop_back();
    if (host.starts_with("www."))
        host.erase(0, 4);

    std::size_t labelCount = 0;
    std::size_t labelStart = 0;
    // Each round checks the label from labelStart to the next dot or the end. An empty host fails
    // in the first round, so the loop needs no check of its own for it.
    while (true) {
        const std::size_t dot = host.find('.', labelStart);
        const std::size_t labelEnd = dot == std::string::npos ? host.size() : dot;
        if (!isHostLabel(std::string_view(host).substr(labelStart, labelEnd - labelStart)))
            return std::nullopt;
        ++labelCount;
        if (dot == std::string::npos)
            break;
        labelStart = dot + 1;
    }
    if (labelCount < 2)
        return std::nullopt;
    return host;
}

} // namespace tavlo::QueryVocabulary
