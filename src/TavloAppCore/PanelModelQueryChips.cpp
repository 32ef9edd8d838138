// The parsed query as the search field shows it, as text and chips: dropping every chip, cutting
// one out of the typed text, and turning the whole query into the rule of a smart pinboard.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/OrganizationModel.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSupport/CollapsedSpaces.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <limits>
#include <functional>

namespace tavlo {

namespace {

// One rule per value, in ascending order of the value's text; several are wrapped in `any`.
// Sorting makes one query give one rule whatever order the parser's sets hold.
template <typename Value, typename Text, typename Make>
void appendAlternatives(std::vector<SmartRule>& rules, const std::set<Value>& values, Text text, Make make)
{
    std::vector<Value> ordered(values.begin(), values.end());
    std::ranges::sort(ordered, {}, text);
    std::vector<SmartRule> alternatives;
    for (const Value& value : ordered)
        alternatives.push_back(make(value));
    if (alternatives.size() == 1)
        rules.push_back(std::move(alternatives.front()));
    else if (alternatives.size() > 1)
        rules.push_back(SmartRule::any(std::move(alternatives)));
}

// Milliseconds from `from` to `to`, saturating instead of overflowing for a far-away bound.
std::int64_t millisecondsBetween(Timestamp from, Timestamp to)
{
    std::int64_t span = 0;
    if (__builtin_sub_overflow(to.milliseconds, from.milliseconds, &span))
        return from.milliseconds < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return span;
}

} // namespace

void PanelModel::searchEverywhere()
{
    std::string words;
    for (const QueryToken& token : tokens.get()) {
        if (token.tokenCase() != QueryToken::Case::text)
            continue;
        if (!words.empty())
            words += ' ';
        words += token.text();
    }
    setQueryText(std::move(words));
    setPanelScope(PanelScope::history());
}

void PanelModel::removeToken(std::int64_t index)
{
    const std::vector<QueryToken> current = tokens.get();
    if (index < 0 || index >= static_cast<std::int64_t>(current.size()))
        return;
    const QueryTokenRange range = current[static_cast<std::size_t>(index)].range();
    std::string text = queryText.get();
    if (range.lowerBound > range.upperBound || range.upperBound > text.size())
        return; // tokens of another text; nothing to cut
    text.erase(range.lowerBound, range.upperBound - range.lowerBound);
    setQueryText(collapsedSpaces(text));
}

void PanelModel::removeLastChip()
{
    const std::vector<QueryToken> current = tokens.get();
    for (std::size_t index = current.size(); index-- > 0;) {
        if (current[index].tokenCase() != QueryToken::Case::text) {
            removeToken(static_cast<std::int64_t>(index));
            return;
        }
    }
}

std::optional<SmartRule> PanelModel::makeSmartRule() const
{
    const ParsedQuery parsed = services_.parser.parse(queryText.get(), scope.get());
    std::vector<SmartRule> rules;
    for (const SearchFilter& filter : parsed.query.filters) {
        switch (filter.filterCase()) {
        case SearchFilter::Case::kinds:
            appendAlternatives(
                rules, filter.contentKinds(), [](ContentKind kind) { return rawValue(kind); }, SmartRule::kind);
            break;
        case SearchFilter::Case::facets:
            appendAlternatives(
                rules, filter.facetKinds(), [](FacetKind kind) { return rawValue(kind); }, SmartRule::facet);
            break;
        case SearchFilter::Case::apps:
            appendAlternatives(rules, filter.bundleIDs(), std::identity{}, SmartRule::app);
            break;
        case SearchFilter::Case::created: {
            const std::int64_t span = millisecondsBetween(filter.createdRange().lowerBound, services_.time->now());
            if (span >= 1)
                rules.push_back(SmartRule::newerThan(Duration::milliseconds(span)));
            break;
        }
        case SearchFilter::Case::tag:
            rules.push_back(SmartRule::tag(filter.tagID()));
            break;
        case SearchFilter::Case::sourceDomain:
            rules.push_back(SmartRule::sourceURL(filter.domain()));
            break;
        case SearchFilter::Case::pinnedOnly:
            rules.push_back(SmartRule::pinned());
            break;
        case SearchFilter::Case::pinboard:
        case SearchFilter::Case::lockedOnly:
        case SearchFilter::Case::editedOnly:
        case SearchFilter::Case::excludeSensitive:
        case SearchFilter::Case::hasRecognizedText:
            break;
        }
    }
    if (!parsed.query.text.empty())
        rules.push_back(SmartRule::text(parsed.query.text));
    if (rules.empty())
        return std::nullopt;
    if (rules.size() == 1)
        return std::move(rules.front());
    return SmartRule::all(std::move(rules));
}

Task<std::optional<PinboardID>> PanelModel::saveSearchAsPinboard(std::string name)
{
    const auto self = shared_from_this();
    std::optional<SmartRule> rule = makeSmartRule();
    if (!rule)
        co_return std::nullopt;
    const std::shared_ptr<OrganizationModel> organization = organizationModel.lock();
    if (!organization)
        co_return std::nullopt;
    // A smart pinboard after every other one, named as given and sorted by hand.
    auto created = co_await organization->createPinboard(std::move(name), std::nullopt, std::nullopt, std::move(rule), {});
    co_return created;
}

} // namespace tavlo
