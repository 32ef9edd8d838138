// Classifying one token of a query and resolving the values of its filters.
#include "TavloSearch/QueryParserResolver.h"

#include "TavloSearch/QueryText.h"
#include "TavloSearch/QueryVocabulary.h"
#include "TavloSupport/SearchText.h"
#include "TavloSupport/UUID.h"

#include <algorithm>
#include <cassert>
#include <span>

namespace tavlo {

namespace {

using Characters = std::span<const std::string_view>;

std::size_t offsetIn(std::string_view text, std::string_view character)
{
    return static_cast<std::size_t>(character.data() - text.data());
}

// The position of the first ":" of the body, when at least one character precedes it and none of
// those is a quote character.
std::optional<std::size_t> keySeparator(Characters body)
{
    for (std::size_t index = 0; index < body.size(); ++index) {
        if (QueryVocabulary::isQuoteCharacter(body[index]))
            return std::nullopt;
        if (body[index] == ":")
            return index == 0 ? std::nullopt : std::optional(index);
    }
    return std::nullopt;
}

// The value without one opening quote and, after it, one closing quote.
std::string_view stripQuotes(std::string_view value)
{
    auto characters = QueryText::characters(value);
    if (characters.empty() || !QueryVocabulary::isQuoteCharacter(characters.front()))
        return value;
    value.remove_prefix(characters.front().size());
    if (characters.size() >= 2 && QueryVocabulary::isQuoteCharacter(characters.back()))
        value.remove_suffix(characters.back().size());
    return value;
}

// Every quote character becomes the ASCII one, and an unclosed quote is closed at the end.
std::string normalizeQuotes(Characters token)
{
    std::string result;
    std::size_t quoteCount = 0;
    for (std::string_view character : token) {
        if (QueryVocabulary::isQuoteCharacter(character)) {
            result.push_back('"');
            ++quoteCount;
        } else {
            result.append(character);
        }
    }
    if (quoteCount % 2 == 1)
        result.push_back('"');
    return result;
}

// What a free-text token adds to the searched text: nothing for bare quotes, else the token with
// its quotes made ASCII.
std::optional<std::string> textContribution(Characters token)
{
    Characters withoutSign = token.size() >= 2 && token.front() == "-" ? token.subspan(1) : token;
    if (std::all_of(withoutSign.begin(), withoutSign.end(), QueryVocabulary::isQuoteCharacter))
        return std::nullopt;
    return normalizeQuotes(token);
}

// `kinds` when every piece is a content kind, `facets` when every piece is a facet kind.
std::optional<SearchFilter> typeFilter(std::string_view value)
{
    std::set<ContentKind> kinds;
    std::set<FacetKind> facets;
    for (std::string_view piece : QueryText::pieces(value, ",")) {
        const std::string word = SearchText::normalized(piece);
        if (auto kind = QueryVocabulary::kindWords().find(word); kind != QueryVocabulary::kindWords().end())
            kinds.insert(kind->second);
        else if (auto facet = QueryVocabulary::facetWords().find(word); facet != QueryVocabulary::facetWords().end())
            facets.insert(facet->second);
        else
            return std::nullopt;
    }
    if (!kinds.empty() && facets.empty())
        return SearchFilter::kinds(std::move(kinds));
    if (!facets.empty() && kinds.empty())
        return SearchFilter::facets(std::move(facets));
    return std::nullopt;
}

std::string withoutWhiteSpace(std::string_view text)
{
    std::string result;
    for (std::string_view character : QueryText::characters(text)) {
        if (!QueryText::isWhiteSpace(character))
            result.append(character);
    }
    return result;
}

bool containsWhiteSpace(std::string_view text)
{
    auto characters = QueryText::characters(text);
    return std::any_of(characters.begin(), characters.end(), QueryText::isWhiteSpace);
}

// The bundle identifiers of the applications the needle names exactly (by name, name without
// spaces, identifier or the identifier's last piece); only when none does, of those whose name or
// last piece begins with it.
std::set<std::string> matchApps(const std::string& needle, const std::vector<AppIdentity>& apps)
{
    const std::string compactNeedle = withoutWhiteSpace(needle);
    // A needle of white space alone would be a prefix of every name.
    if (compactNeedle.empty())
        return {};
    std::set<std::string> exact;
    std::set<std::string> prefixed;
    for (const AppIdentity& app : apps) {
        const std::string name = SearchText::normalized(app.displayName);
        const std::string compactName = withoutWhiteSpace(name);
        const std::string identifier = SearchText::normalized(app.bundleID);
        const auto identifierPieces = QueryText::pieces(identifier, ".");
        const std::string_view last = identifierPieces.empty() ? std::string_view(identifier) : identifierPieces.back();
        if (name == needle || compactName == compactNeedle || identifier == needle || last == needle)
            exact.insert(app.bundleID);
        else if (name.starts_with(needle) || compactName.starts_with(compactNeedle) || last.starts_with(needle))
            prefixed.insert(app.bundleID);
    }
    return exact.empty() ? prefixed : exact;
}

// The first pinboard or tag named exactly the needle, else the only one whose name begins with it.
template <typename Named> std::optional<UUID> matchName(std::string_view value, const std::vector<Named>& candidates)
{
    const std::string needle = SearchText::normalized(value);
    if (needle.empty())
        return std::nullopt;
    std::optional<UUID> onlyPrefixed;
    std::size_t prefixedCount = 0;
    for (const Named& candidate : candidates) {
        const std::string name = SearchText::normalized(candidate.name);
        if (name == needle)
            return candidate.id.uuid();
        if (name.starts_with(needle)) {
            ++prefixedCount;
            onlyPrefixed = candidate.id.uuid();
        }
    }
    return prefixedCount == 1 ? onlyPrefixed : std::nullopt;
}

} // namespace

QueryParser::Resolver::Classification QueryParser::Resolver::classify(std::string_view token)
{
    const auto characters = QueryText::characters(token);
    assert(!characters.empty() && "tokens are never empty");
    const bool negated = characters.size() >= 2 && characters.front() == "-";
    const Characters body = Characters(characters).subspan(negated ? 1 : 0);
    const std::string_view bodyText = token.substr(offsetIn(token, body.front()));

    if (body.size() >= 2 && body.front() == "#") {
        if (!negated) {
            if (auto tag = tagFilter(bodyText.substr(1)))
                return *tag;
        }
        return Text{textContribution(characters)};
    }

    if (auto separator = keySeparator(body)) {
        const std::size_t colon = offsetIn(bodyText, body[*separator]);
        const auto& keywords = QueryVocabulary::keywords();
        if (auto key = keywords.find(SearchText::normalized(bodyText.substr(0, colon))); key != keywords.end()) {
            const std::string_view value = stripQuotes(bodyText.substr(colon + 1));
            // Negated filters are not supported.
            if (negated || value.empty())
                return Invalid{};
            auto resolved = classifyValue(key->second, value);
            if (!resolved)
                return Invalid{};
            if (auto* filter = std::get_if<SearchFilter>(&*resolved))
                return *filter;
            return std::get<SearchSort>(*resolved);
        }
    }

    if (negated)
        return Text{textContribution(characters)};
    if (auto word = QueryVocabulary::dateWord(bodyText)) {
        if (auto filter = dates().wordFilter(*word))
            return *filter;
    }
    return Text{textContribution(characters)};
}

std::optional<QueryParser::Resolver::Value> QueryParser::Resolver::classifyValue(QueryVocabulary::Key key, std::string_view value)
{
    using Key = QueryVocabulary::Key;
    auto asValue = [](std::optional<SearchFilter> filter) -> std::optional<Value> {
        if (!filter)
            return std::nullopt;
        return Value(std::move(*filter));
    };
    switch (key) {
    case Key::type:
        return asValue(typeFilter(value));
    case Key::app:
        return asValue(appFilter(value));
    case Key::before:
    case Key::after:
    case Key::on:
        return asValue(dates().keyFilter(key, value));
    case Key::board:
        if (QueryVocabulary::isPinnedWord(value))
            return Value(SearchFilter(SearchFilter::Case::pinnedOnly));
        return asValue(pinboardFilter(value));
    case Key::tag:
        return asValue(tagFilter(value));
    case Key::state:
        return asValue(QueryVocabulary::stateFilter(value));
    case Key::sort:
        if (auto sort = QueryVocabulary::sortOrder(value))
            return Value(*sort);
        return std::nullopt;
    case Key::from:
        if (auto domain = QueryVocabulary::sourceDomain(value))
            return Value(SearchFilter::sourceDomain(std::move(*domain)));
        return std::nullopt;
    case Key::has:
        return asValue(QueryVocabulary::hasFilter(value));
    }
    return std::nullopt;
}

std::optional<SearchFilter> QueryParser::Resolver::appFilter(std::string_view value)
{
    std::set<std::string> bundleIDs;
    for (std::string_view piece : QueryText::pieces(value, ",")) {
        auto matches = matchApps(SearchText::normalized(piece), apps());
        if (!matches.empty()) {
            bundleIDs.merge(matches);
            continue;
        }
        // An unknown application can still be named by its bundle identifier, kept as typed.
        if (piece.find('.') != std::string_view::npos && !containsWhiteSpace(piece)) {
            bundleIDs.emplace(piece);
            continue;
        }
        return std::nullopt;
    }
    if (bundleIDs.empty())
        return std::nullopt;
    return SearchFilter::apps(std::move(bundleIDs));
}

std::optional<SearchFilter> QueryParser::Resolver::pinboardFilter(std::string_view value)
{
    // A written identifier names its pinboard whether or not the list holds it.
    if (auto written = UUID::parse(value))
        return SearchFilter::pinboard(PinboardID(*written));
    if (auto id = matchName(value, pinboards()))
        return SearchFilter::pinboard(PinboardID(*id));
    return std::nullopt;
}

std::optional<SearchFilter> QueryParser::Resolver::tagFilter(std::string_view value)
{
    if (auto written = UUID::parse(value))
        return SearchFilter::tag(TagID(*written));
    if (auto id = matchName(value, tags()))
        return SearchFilter::tag(TagID(*id));
    return std::nullopt;
}

const std::vector<AppIdentity>& QueryParser::Resolver::apps()
{
    if (!apps_)
        apps_ = parser_.knownApps_ ? parser_.knownApps_() : std::vector<AppIdentity>{};
    return *apps_;
}

const std::vector<Pinboard>& QueryParser::Resolver::pinboards()
{
    if (!pinboards_)
        pinboards_ = parser_.knownPinboards_ ? parser_.knownPinboards_() : std::vector<Pinboard>{};
    return *pinboards_;
}

const std::vector<Tag>& QueryParser::Resolver::tags()
{
    if (!tags_)
        tags_ = parser_.knownTags_ ? parser_.knownTags_() : std::vector<Tag>{};
    return *tags_;
}

const QueryDateResolver& QueryParser::Resolver::dates()
{
    if (!dates_)
        dates_.emplace(QueryDateResolver{parser_.calendar_, parser_.time_->now()});
    return *dates_;
}

} // namespace tavlo
