// Filters, smart rules and pinboards as predicates: the builders that may read the library.
#include "TavloStorage/SearchPredicate.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/FullTextQuery.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloSupport/Log.h"

#include <cassert>
#include <limits>

namespace tavlo {

namespace {

// `now` minus the duration's whole milliseconds (fractions dropped), held to the 64-bit range: a
// stored or imported rule may carry any duration, and an absurd one must still give a bound.
std::int64_t millisecondsBefore(Timestamp now, Duration age)
{
    // One millisecond is 10^15 attoseconds. The division truncates toward zero, so an age of 1.5
    // ms takes 1 ms off `now`.
    constexpr Duration::Attoseconds perMillisecond = 1'000'000'000'000'000;
    const Duration::Attoseconds wholeMilliseconds = age.attosecondCount() / perMillisecond;
    // Subtracted in the attosecond count's own type and narrowed only after the clamp; a
    // subtraction in 64 bits could overflow before the limits were checked.
    const Duration::Attoseconds bound = Duration::Attoseconds(now.milliseconds) - wholeMilliseconds;
    constexpr auto lowest = Duration::Attoseconds(std::numeric_limits<std::int64_t>::min());
    constexpr auto highest = Duration::Attoseconds(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(bound < lowest ? lowest : (bound > highest ? highest : bound));
}

// `sql` must hold exactly one placeholder, to which `value` is bound. The condition reads a plain
// column of the clip, so it does not ask for a bounded scan.
SearchPredicate comparison(std::string sql, std::int64_t value)
{
    return SearchPredicate{.sql = std::move(sql), .arguments = {value}, .needsBoundedScan = false};
}

// A smart rule's text condition: the clip's full-text row matches, or for a text of negated
// terms only, does not match; a text without a searchable term does not narrow anything.
SearchPredicate textRule(const std::string& text, SearchPredicate::SetForm sets)
{
    FullTextQuery query(text);
    // A positive match takes precedence; the exclusion is looked at only when the text gave no
    // match expression.
    if (query.match)
        return SearchPredicate::fullTextMatch(std::move(*query.match), sets);
    if (query.exclusion)
        return SearchPredicate::fullTextExclusion(std::move(*query.exclusion), sets);
    return SearchPredicate::matchAll();
}

// The regular expression runs (under its time limit, inside tavlo_regexp) only on clips that are
// not sensitive, and only over what a list row shows: title, note and preview.
SearchPredicate regexRule(const std::string& pattern)
{
    // The pattern is listed three times because each of the three placeholders takes its own
    // argument, in order.
    return SearchPredicate{
        .sql = "(c.sensitivity = 0 AND (tavlo_regexp(?, c.title) OR tavlo_regexp(?, c.note) OR tavlo_regexp(?, c.preview_text)))",
        .arguments = {pattern, pattern, pattern},
        .needsBoundedScan = false,
    };
}

// The pinned test of a filter or rule: a small pinned list inline when probing is allowed, else
// the plain column test (never the correlated form, which would only be slower).
SearchPredicate pinnedTest(Connection& connection, SearchPredicate::SetForm sets)
{
    // The two other forms skip the probe query and use the column test at once.
    if (sets != SearchPredicate::SetForm::inlineSmall)
        return SearchPredicate::pinnedOnly();
    SearchPredicate test = SearchPredicate::membership(connection, MembershipQuery::pinnedClips(), sets);
    // A bounded-scan flag here means the probe counted more than `inlineSetLimit` pinned clips and
    // membership() fell back to its correlated form, which is discarded for the column test.
    return test.needsBoundedScan ? SearchPredicate::pinnedOnly() : test;
}

// The clips of a pinboard: a manual one's members, a smart one's matches (its rule translated with
// the set it was given), nothing for a missing one.
SearchPredicate pinboardTest(Connection& connection, const PinboardLookup& lookup, Timestamp now, SearchPredicate::SetForm sets,
                             const SearchPredicate::VisitedPinboards& visitedPinboards)
{
    if (const auto* manual = std::get_if<PinboardLookup::Manual>(&lookup.value))
        return SearchPredicate::membership(connection, MembershipQuery::pinboardMembers(manual->rowID), sets);
    // The visited set is passed on unchanged: a caller that follows a reference from inside a rule
    // must already have added this pinboard to it.
    if (const auto* smart = std::get_if<PinboardLookup::Smart>(&lookup.value))
        return SearchPredicate::forRule(connection, smart->rule, now, sets, visitedPinboards);
    return SearchPredicate::matchNone();
}

} // namespace

// Joins the filters of a search into one predicate: pinboard filters are alternatives to one
// another, tag filters likewise, and everything else must hold together. Filters for images,
// pinboard P, tag T1 and tag T2 thus give: images AND P AND (T1 OR T2).
SearchPredicate SearchPredicate::forFilters(Connection& connection, const std::vector<SearchFilter>& filters, Timestamp now, SetForm sets,
                                            const VisitedPinboards& visitedPinboards)
{
    std::vector<SearchPredicate> main;
    std::vector<SearchPredicate> pinboards;
    std::vector<SearchPredicate> tags;
    for (const SearchFilter& filter : filters) {
        SearchPredicate predicate = forFilter(connection, filter, now, sets, visitedPinboards);
        switch (filter.filterCase()) {
        case SearchFilter::Case::pinboard:
            pinboards.push_back(std::move(predicate));
            break;
        case SearchFilter::Case::tag:
            tags.push_back(std::move(predicate));
            break;
        // Each remaining filter is a condition of its own, so two filters of the same case here
        // narrow each other instead of widening the result.
        default:
            main.push_back(std::move(predicate));
            break;
        }
    }
    // An empty disjunction matches nothing, so a search without pinboard filters must leave the
    // group out; the tags below need the same guard.
    if (!pinboards.empty())
        main.push_back(disjunction(pinboards));
    if (!tags.empty())
        main.push_back(disjunction(tags));
    return conjunction(main);
}

SearchPredicate SearchPredicate::forFilter(Connection& connection, const SearchFilter& filter, Timestamp now, SetForm sets,
                                           const VisitedPinboards& visitedPinboards)
{
    switch (filter.filterCase()) {
    case SearchFilter::Case::kinds:
        return kindIn(filter.contentKinds());
    case SearchFilter::Case::facets:
        // An empty facet list places no restriction and is settled here, before a membership query
        // is built for it.
        if (filter.facetKinds().empty())
            return matchAll();
        return membership(connection, MembershipQuery::facetKinds(filter.facetKinds()), sets);
    case SearchFilter::Case::apps:
        return appIn(filter.bundleIDs());
    case SearchFilter::Case::created: {
        const SearchFilter::CreatedRange& range = filter.createdRange();
        // BETWEEN includes both ends: a clip created exactly at the upper bound matches, unlike in
        // the `createdBefore` rule, which is strict.
        return SearchPredicate{.sql = "c.created_at BETWEEN ? AND ?",
                               .arguments = {range.lowerBound.milliseconds, range.upperBound.milliseconds},
                               .needsBoundedScan = false};
    }
    case SearchFilter::Case::pinboard:
        // The filter's own pinboard is not added to the visited set. If its rule refers back to
        // itself, that reference is expanded once more in forRule() and then stops.
        return pinboardTest(connection, lookupPinboard(connection, filter.pinboardID()), now, sets, visitedPinboards);
    case SearchFilter::Case::tag:
        return membership(connection, MembershipQuery::tagMembers(filter.tagID()), sets);
    case SearchFilter::Case::sourceDomain:
        return sourceDomain(filter.domain());
    case SearchFilter::Case::pinnedOnly:
        return pinnedTest(connection, sets);
    case SearchFilter::Case::lockedOnly:
        return lockedOnly();
    case SearchFilter::Case::editedOnly:
        return editedOnly();
    case SearchFilter::Case::excludeSensitive:
        return excludeSensitive();
    case SearchFilter::Case::hasRecognizedText:
        return hasRecognizedText();
    }
    // With asserts compiled out, an unhandled case finds nothing rather than dropping the
    // condition and showing too much.
    assert(false && "a search filter case without a predicate");
    return matchNone();
}

// Translates a rule tree recursively. `now`, `sets` and the visited pinboards go down to every
// child, so all relative dates in one tree are measured from the same moment.
SearchPredicate SearchPredicate::forRule(Connection& connection, const SmartRule& rule, Timestamp now, SetForm sets,
                                         const VisitedPinboards& visitedPinboards)
{
    const auto children = [&] {
        std::vector<SearchPredicate> predicates;
        for (const SmartRule& child : rule.rules())
            predicates.push_back(forRule(connection, child, now, sets, visitedPinboards));
        return predicates;
    };
    switch (rule.ruleCase()) {
    case SmartRule::Case::all:
        return conjunction(children());
    case SmartRule::Case::any:
        return disjunction(children());
    case SmartRule::Case::not_:
        return negation(forRule(connection, rule.operand(), now, sets, visitedPinboards));
    case SmartRule::Case::kind:
        return kindIn({rule.contentKind()});
    case SmartRule::Case::facet:
        return membership(connection, MembershipQuery::facetKinds({rule.facetKind()}), sets);
    case SmartRule::Case::app:
        return appIn({rule.string()});
    case SmartRule::Case::text:
        return textRule(rule.string(), sets);
    case SmartRule::Case::newerThan:
        // The bound itself counts as newer, so the two age rules split the clips without gap or
        // overlap. With `now` at 10,000 and an age of 2 s the bound is 8,000: a clip from 8,000 is
        // newer, one from 7,999 older.
        return comparison("c.created_at >= ?", millisecondsBefore(now, rule.age()));
    case SmartRule::Case::olderThan:
        return comparison("c.created_at < ?", millisecondsBefore(now, rule.age()));
    case SmartRule::Case::createdAfter:
        return comparison("c.created_at >= ?", rule.time().milliseconds);
    case SmartRule::Case::createdBefore:
        return comparison("c.created_at < ?", rule.time().milliseconds);
    case SmartRule::Case::tag:
        return membership(connection, MembershipQuery::tagMembers(rule.tagID()), sets);
    case SmartRule::Case::pinboard: {
        const PinboardID pinboard = rule.pinboardID();
        // The pinboard is already being expanded further up this path. Matching nothing here ends
        // the cycle; otherwise two smart pinboards that name each other would recurse without end.
        if (visitedPinboards.contains(pinboard))
            return matchNone();
        PinboardLookup lookup = lookupPinboard(connection, pinboard);
        // A manual or missing pinboard has no rule to descend into, so the visited set need not be
        // copied.
        if (!std::holds_alternative<PinboardLookup::Smart>(lookup.value))
            return pinboardTest(connection, lookup, now, sets, visitedPinboards);
        // A copy, so the mark holds only below this reference: two sibling rules may name the same
        // smart pinboard and both are expanded. Each nested level adds a new pinboard, which
        // bounds the depth by the number of pinboards.
        VisitedPinboards deeper = visitedPinboards;
        deeper.insert(pinboard);
        return pinboardTest(connection, lookup, now, sets, deeper);
    }
    case SmartRule::Case::title:
        return containing("c.title", rule.string());
    case SmartRule::Case::note:
        return containing("c.note", rule.string());
    case SmartRule::Case::sourceURL:
        return containing("c.source_url", rule.string());
    case SmartRule::Case::largerThan:
        // Both size rules include their bound: a clip of exactly 1,000 bytes meets `largerThan`
        // 1,000 as well as `smallerThan` 1,000.
        return comparison("c.byte_size >= ?", rule.byteCount());
    case SmartRule::Case::smallerThan:
        return comparison("c.byte_size <= ?", rule.byteCount());
    case SmartRule::Case::matchesRegex:
        return regexRule(rule.string());
    case SmartRule::Case::pinned:
        return pinnedTest(connection, sets);
    case SmartRule::Case::locked:
        return lockedOnly();
    case SmartRule::Case::edited:
        return editedOnly();
    }
    assert(false && "a smart rule case without a predicate");
    return matchNone();
}

// Resolves a pinboard to one of three outcomes: not found (also when it is marked deleted), manual
// with its row id, or smart with its decoded rule.
PinboardLookup SearchPredicate::lookupPinboard(Connection& connection, const PinboardID& pinboard)
{
    std::int64_t rowID = 0;
    std::optional<std::string> ruleJSON;
    {
        // The inner block ends the statement's lifetime before the rule is decoded; the values
        // needed later are copied out first.
        Statement row =
            connection.query("SELECT id, rule_json FROM pinboard WHERE uuid = ? AND deleted_at IS NULL", pinboard.uuid().bytes());
        if (!row.step())
            return PinboardLookup{PinboardLookup::NotFound{}};
        rowID = row.int64(0);
        ruleJSON = row.optionalText(1);
    }
    // A NULL `rule_json` is what marks a pinboard as manual; any text, even an undecodable one,
    // makes it smart.
    if (!ruleJSON)
        return PinboardLookup{PinboardLookup::Manual{rowID}};
    try {
        return PinboardLookup{PinboardLookup::Smart{OrganizationRepository::decodeSmartRule(*ruleJSON)}};
    } catch (const StorageError&) {
        // The search goes on: the pinboard shows nothing until the user saves a new rule.
        Log::logger(Log::Category::storage).error("Undecodable smart pinboard rule; the pinboard shows nothing");
        // An `any` without children matches nothing. The pinboard stays smart, so callers do not
        // mistake it for a manual or a missing one.
        return PinboardLookup{PinboardLookup::Smart{SmartRule::any({})}};
    }
}

// Tests whether a clip is in the set that `query` selects, in the form `sets` asks for. Text is
// appended to `query.sql`, so it must end in a WHERE clause that can take a further AND, and the
// surrounding statement must call the clip table `c`.
SearchPredicate SearchPredicate::membership(Connection& connection, const MembershipQuery& query, SetForm sets)
{
    if (sets == SetForm::readOnce)
        return SearchPredicate{.sql = "c.id IN (" + query.sql + ")", .arguments = query.arguments, .needsBoundedScan = false};
    if (sets == SetForm::inlineSmall) {
        // Counting stops one row past the limit, which keeps the probe cheap for a huge set: with
        // a limit of 200, a count of 201 already means too large. Rows are counted, not distinct
        // clips.
        Statement probe =
            connection.query("SELECT count(*) FROM (" + query.sql + " LIMIT " + std::to_string(inlineSetLimit + 1) + ")", query.arguments);
        if (!probe.step() || probe.int64(0) <= inlineSetLimit)
            return SearchPredicate{.sql = "c.id IN (" + query.sql + ")", .arguments = query.arguments, .needsBoundedScan = false};
    }
    // Reached for the correlated form and for sets too large to inline. The subquery is tied to
    // the current clip and tested clip by clip, hence the flag, which makes fetchPage() choose a
    // bounded scan over keyset paging.
    return SearchPredicate{
        .sql = "EXISTS (" + query.sql + " AND " + query.column + " = c.id)", .arguments = query.arguments, .needsBoundedScan = true};
}

} // namespace tavlo
