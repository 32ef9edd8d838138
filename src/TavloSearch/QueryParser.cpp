// Splitting a query into tokens and assembling the query from their classes.
#include "TavloSearch/QueryParser.h"

#include "TavloSearch/QueryParserResolver.h"
#include "TavloSearch/QueryText.h"
#include "TavloSearch/QueryVocabulary.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

namespace tavlo {

namespace {

// Unites `filter` into the merged filter of its case, or places it as the first of its case.
template <typename Element>
void unite(std::vector<SearchFilter>& merged, std::optional<std::size_t>& slot, const SearchFilter& filter,
           const std::set<Element>& elements, SearchFilter (*make)(std::set<Element>),
           const std::set<Element>& (SearchFilter::*read)() const)
{
    if (!slot) {
        slot = merged.size();
        merged.push_back(filter);
        return;
    }
    std::set<Element> united = (merged[*slot].*read)();
    united.insert(elements.begin(), elements.end());
    merged[*slot] = make(std::move(united));
}

} // namespace

QueryParser::QueryParser(KnownApps knownApps, KnownPinboards knownPinboards, KnownTags knownTags, std::shared_ptr<const TimeSource> time,
                         Calendar calendar)
    : knownApps_(std::move(knownApps)), knownPinboards_(std::move(knownPinboards)), knownTags_(std::move(knownTags)),
      time_(std::move(time)), calendar_(std::move(calendar))
{
    assert(time_ && "a parser needs a time source for relative dates");
}

ParsedQuery QueryParser::parse(std::string_view text, const SearchScope& scope) const
{
    Resolver resolver(*this);
    std::vector<QueryToken> tokens;
    std::vector<SearchFilter> filters;
    std::optional<SearchSort> sort;
    std::string freeText;

    for (QueryTokenRange range : tokenRanges(text)) {
        const std::string_view token = text.substr(range.lowerBound, range.upperBound - range.lowerBound);
        auto classification = resolver.classify(token);
        if (auto* filter = std::get_if<SearchFilter>(&classification)) {
            filters.push_back(*filter);
            tokens.push_back(QueryToken::filter(std::move(*filter), range));
        } else if (auto* order = std::get_if<SearchSort>(&classification)) {
            sort = *order;
            tokens.push_back(QueryToken::sort(*order, range));
        } else if (std::holds_alternative<Resolver::Invalid>(classification)) {
            tokens.push_back(QueryToken::invalid(std::string(token), range));
        } else {
            const auto& contribution = std::get<Resolver::Text>(classification).contribution;
            if (contribution) {
                if (!freeText.empty())
                    freeText.push_back(' ');
                freeText.append(*contribution);
            }
            tokens.push_back(QueryToken::text(std::string(token), range));
        }
    }

    SearchQuery query{
        .text = std::move(freeText),
        .filters = mergeFilters(filters),
        .scope = scope,
        .limit = SearchQuery::defaultLimit,
        .cursor = std::nullopt,
        .sort = sort.value_or(SearchSort::recency),
        .scopeSort = std::nullopt,
    };
    return ParsedQuery{std::move(query), std::move(tokens)};
}

std::vector<QueryTokenRange> QueryParser::tokenRanges(std::string_view text)
{
    constexpr std::size_t noToken = std::string_view::npos;
    std::vector<QueryTokenRange> ranges;
    std::size_t tokenStart = noToken;
    bool insideQuotes = false;
    for (std::string_view character : QueryText::characters(text)) {
        const auto offset = static_cast<std::size_t>(character.data() - text.data());
        if (!insideQuotes && QueryText::isWhiteSpace(character)) {
            if (tokenStart != noToken)
                ranges.push_back({tokenStart, offset});
            tokenStart = noToken;
            continue;
        }
        if (tokenStart == noToken)
            tokenStart = offset;
        if (QueryVocabulary::isQuoteCharacter(character))
            insideQuotes = !insideQuotes;
    }
    if (tokenStart != noToken)
        ranges.push_back({tokenStart, text.size()});
    return ranges;
}

std::vector<SearchFilter> QueryParser::mergeFilters(const std::vector<SearchFilter>& filters)
{
    std::vector<SearchFilter> merged;
    std::optional<std::size_t> kindsSlot;
    std::optional<std::size_t> facetsSlot;
    std::optional<std::size_t> appsSlot;
    for (const SearchFilter& filter : filters) {
        switch (filter.filterCase()) {
        case SearchFilter::Case::kinds:
            unite(merged, kindsSlot, filter, filter.contentKinds(), &SearchFilter::kinds, &SearchFilter::contentKinds);
            break;
        case SearchFilter::Case::facets:
            unite(merged, facetsSlot, filter, filter.facetKinds(), &SearchFilter::facets, &SearchFilter::facetKinds);
            break;
        case SearchFilter::Case::apps:
            unite(merged, appsSlot, filter, filter.bundleIDs(), &SearchFilter::apps, &SearchFilter::bundleIDs);
            break;
        default:
            if (std::find(merged.begin(), merged.end(), filter) == merged.end())
                merged.push_back(filter);
            break;
        }
    }
    return merged;
}

} // namespace tavlo
