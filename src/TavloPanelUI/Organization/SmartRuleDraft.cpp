// Reading follows the tree's shape case by case; writing is its inverse. The tests hold a fixture
// of rules that must survive a read, a write, a read and a write unchanged.
#include "TavloPanelUI/Organization/SmartRuleDraft.h"

#include "Platform/Text/Calendar.h"
#include "Platform/Text/RegularExpression.h"
#include "Platform/Text/TextError.h"
#include "Platform/Text/Trimming.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace tavlo {
namespace {

using Case = SmartRuleDraft::Value::Case;
using RuleCase = SmartRule::Case;

// The list a one-kind any() of two or more leaves reads as, tried kind, facet, app, tag,
// pinboard; none for any other list.
std::optional<SmartRuleDraft::Value> readList(const std::vector<SmartRule>& rules)
{
    // A single leaf is refused because writeList() would return it without its any(), which
    // changes the tree. An empty list must be refused too: allAre() holds for an empty range and
    // would read it as kinds.
    if (rules.size() < 2)
        return std::nullopt;
    auto allAre = [&](RuleCase leaf) {
        return std::ranges::all_of(rules, [leaf](const SmartRule& rule) { return rule.ruleCase() == leaf; });
    };
    SmartRuleDraft::Value value;
    if (allAre(RuleCase::kind)) {
        value.valueCase = Case::kinds;
        // Order and duplicates are kept, here and in the branches below, so writeList() can
        // rebuild the same any().
        std::ranges::transform(rules, std::back_inserter(value.kinds), &SmartRule::contentKind);
    } else if (allAre(RuleCase::facet)) {
        value.valueCase = Case::facets;
        std::ranges::transform(rules, std::back_inserter(value.facets), &SmartRule::facetKind);
    } else if (allAre(RuleCase::app)) {
        value.valueCase = Case::apps;
        std::ranges::transform(rules, std::back_inserter(value.apps), &SmartRule::string);
    } else if (allAre(RuleCase::tag)) {
        value.valueCase = Case::tags;
        std::ranges::transform(rules, std::back_inserter(value.tags), &SmartRule::tagID);
    } else if (allAre(RuleCase::pinboard)) {
        value.valueCase = Case::pinboards;
        std::ranges::transform(rules, std::back_inserter(value.pinboards), &SmartRule::pinboardID);
    } else {
        return std::nullopt;
    }
    return value;
}

// One leaf alone, or any() of the leaves for any other count (none included).
template <typename Item> SmartRule writeList(const std::vector<Item>& items, SmartRule (*leaf)(Item))
{
    // `Item` is deduced from both the list and the factory, so a factory passed here must take its
    // item by value and be a plain or static function.
    std::vector<SmartRule> leaves;
    for (const Item& item : items)
        leaves.push_back(leaf(item));
    // An empty list becomes an empty any(), which does not read back as a list row but as a custom
    // one. Row::isComplete() reports such a row as incomplete beforehand.
    if (leaves.size() == 1)
        return leaves.front();
    return SmartRule::any(std::move(leaves));
}

bool isBlank(const std::string& text)
{
    return trimmedWhiteSpace(text).empty();
}

// The pattern is compiled anew on each call and the result dropped. Only a TextError counts as a
// bad pattern; any other exception passes through to the caller.
bool compilesCaseInsensitively(const std::string& pattern)
{
    try {
        RegularExpression compiled(pattern, {.caseInsensitive = true});
        return true;
    } catch (const TextError&) {
        return false;
    }
}

} // namespace

// Days and weeks are fixed spans of 24 and 168 hours, with no calendar or clock change taken into
// account. The final return covers a value outside the enumerators.
std::int64_t SmartRuleDraft::secondsPer(Unit unit)
{
    switch (unit) {
    case Unit::minutes:
        return 60;
    case Unit::hours:
        return 3600;
    case Unit::days:
        return 86400;
    case Unit::weeks:
        return 604800;
    }
    return 86400;
}

std::int64_t SmartRuleDraft::bytesPer(SizeUnit unit)
{
    switch (unit) {
    case SizeUnit::kilobytes:
        return 1'000;
    case SizeUnit::megabytes:
        return 1'000'000;
    case SizeUnit::gigabytes:
        return 1'000'000'000;
    }
    return 1'000'000;
}

SmartRuleDraft::Unit SmartRuleDraft::unitOf(Duration duration)
{
    const std::int64_t seconds = duration.wholeSeconds();
    // Zero has to be caught here, because it leaves no remainder for any unit and the loop would
    // answer weeks. The fraction is tested separately since the whole seconds alone do not show
    // it.
    if (duration.attosecondRemainder() != 0 || seconds <= 0)
        return Unit::days;
    // Largest first, as a multiple of a large unit is also one of each smaller unit. 1209600
    // seconds give weeks (2), 5400 fail weeks, days and hours and give minutes (90), and 90 fit
    // none and fall through to days.
    for (Unit unit : {Unit::weeks, Unit::days, Unit::hours, Unit::minutes}) {
        if (seconds % secondsPer(unit) == 0)
            return unit;
    }
    return Unit::days;
}

SmartRuleDraft::SizeUnit SmartRuleDraft::sizeUnitOf(std::int64_t bytes)
{
    // Zero would otherwise divide evenly and come out as gigabytes.
    if (bytes < 1)
        return SizeUnit::megabytes;
    // 3000000 bytes give megabytes (3) and 2500000 give kilobytes (2500). Kilobytes are not tested
    // but are what remains, so 1500 bytes get them as well, although 1000 does not divide 1500.
    for (SizeUnit unit : {SizeUnit::gigabytes, SizeUnit::megabytes}) {
        if (bytes % bytesPer(unit) == 0)
            return unit;
    }
    return SizeUnit::kilobytes;
}

// The base of the other factories. The payload keeps its defaults, so a list or text value made
// this way is empty and its row incomplete until it is filled in.
SmartRuleDraft::Value SmartRuleDraft::Value::ofCase(Case valueCase)
{
    Value value;
    value.valueCase = valueCase;
    return value;
}

SmartRuleDraft::Value SmartRuleDraft::Value::ofString(Case valueCase, std::string string)
{
    Value value = ofCase(valueCase);
    value.string = std::move(string);
    return value;
}

SmartRuleDraft::Value SmartRuleDraft::Value::ofDuration(Case valueCase, Duration duration, Unit unit)
{
    Value value = ofCase(valueCase);
    value.duration = duration;
    value.unit = unit;
    return value;
}

SmartRuleDraft::Value SmartRuleDraft::Value::ofDate(Timestamp time, DateComparison comparison)
{
    Value value = ofCase(Case::date);
    value.time = time;
    value.dateComparison = comparison;
    return value;
}

SmartRuleDraft::Value SmartRuleDraft::Value::ofSize(std::int64_t bytes, SizeComparison comparison, SizeUnit unit)
{
    Value value = ofCase(Case::size);
    value.bytes = bytes;
    value.sizeComparison = comparison;
    value.sizeUnit = unit;
    return value;
}

// Custom values must be made here and not with ofCase(Case::custom), because Row::rule()
// dereferences the stored rule without testing it.
SmartRuleDraft::Value SmartRuleDraft::Value::ofCustom(SmartRule rule)
{
    Value value = ofCase(Case::custom);
    value.custom = std::move(rule);
    return value;
}

// Never returns a custom value itself: an empty result tells Row::read() to wrap the rule. It does
// not recurse, so an any() is accepted only when its elements are themselves leaves of one list
// kind.
std::optional<SmartRuleDraft::Value> SmartRuleDraft::Value::read(const SmartRule& rule)
{
    switch (rule.ruleCase()) {
    case RuleCase::kind: {
        Value value = ofCase(Case::kinds);
        value.kinds = {rule.contentKind()};
        return value;
    }
    case RuleCase::facet: {
        Value value = ofCase(Case::facets);
        value.facets = {rule.facetKind()};
        return value;
    }
    case RuleCase::app: {
        Value value = ofCase(Case::apps);
        value.apps = {rule.string()};
        return value;
    }
    case RuleCase::tag: {
        Value value = ofCase(Case::tags);
        value.tags = {rule.tagID()};
        return value;
    }
    case RuleCase::pinboard: {
        Value value = ofCase(Case::pinboards);
        value.pinboards = {rule.pinboardID()};
        return value;
    }
    case RuleCase::any:
        return readList(rule.rules());
    case RuleCase::text:
        return ofString(Case::text, rule.string());
    case RuleCase::title:
        return ofString(Case::title, rule.string());
    case RuleCase::note:
        return ofString(Case::note, rule.string());
    case RuleCase::sourceURL:
        return ofString(Case::origin, rule.string());
    case RuleCase::matchesRegex:
        return ofString(Case::regex, rule.string());
    case RuleCase::newerThan:
        // The unit is worked out from the amount, since the rule holds only the duration. Writing
        // ignores it.
        return ofDuration(Case::age, rule.age(), unitOf(rule.age()));
    case RuleCase::olderThan:
        return ofDuration(Case::olderThan, rule.age(), unitOf(rule.age()));
    case RuleCase::largerThan:
        return ofSize(rule.byteCount(), SizeComparison::larger, sizeUnitOf(rule.byteCount()));
    case RuleCase::smallerThan:
        return ofSize(rule.byteCount(), SizeComparison::smaller, sizeUnitOf(rule.byteCount()));
    case RuleCase::createdAfter:
        return ofDate(rule.time(), DateComparison::onOrAfter);
    case RuleCase::createdBefore:
        return ofDate(rule.time(), DateComparison::before);
    case RuleCase::pinned:
        return ofCase(Case::pinned);
    case RuleCase::locked:
        return ofCase(Case::locked);
    case RuleCase::edited:
        return ofCase(Case::edited);
    case RuleCase::all:
    case RuleCase::not_:
        return std::nullopt;
    }
    return std::nullopt;
}

// The row gets a new random id, and equality includes the id, so two reads of one rule give rows
// that do not compare equal.
SmartRuleDraft::Row SmartRuleDraft::Row::read(const SmartRule& rule)
{
    Row row;
    if (rule.ruleCase() == RuleCase::not_) {
        std::optional<Value> inner = Value::read(rule.operand());
        // Row::rule() writes these three cases without looking at `isNegated`, so accepting them
        // here would drop the not() on saving.
        bool negatable = inner && inner->valueCase != Case::olderThan && inner->valueCase != Case::date && inner->valueCase != Case::size;
        if (negatable) {
            row.value = std::move(*inner);
            row.isNegated = true;
        } else {
            // Takes the whole rule with its not(), and `isNegated` stays false, so the negation is
            // held in one place only.
            row.value = Value::ofCustom(rule);
        }
        return row;
    }
    std::optional<Value> value = Value::read(rule);
    row.value = value ? std::move(*value) : Value::ofCustom(rule);
    return row;
}

// List and text fields start empty and so incomplete, while copied, date, size and the three flags
// start with a value that is already complete.
SmartRuleDraft::Value SmartRuleDraft::Row::defaultValue(Field field, Timestamp startOfToday)
{
    switch (field) {
    case Field::type:
        return Value::ofCase(Case::kinds);
    case Field::has:
        return Value::ofCase(Case::facets);
    case Field::app:
        return Value::ofCase(Case::apps);
    case Field::tag:
        return Value::ofCase(Case::tags);
    case Field::pinboard:
        return Value::ofCase(Case::pinboards);
    case Field::copied:
        // 604800 seconds shown as 7 days. Once saved and read again the same amount shows as 1
        // week, because unitOf() prefers the larger unit.
        return Value::ofDuration(Case::age, Duration::seconds(604800), Unit::days);
    case Field::date:
        return Value::ofDate(startOfToday, DateComparison::onOrAfter);
    case Field::text:
        return Value::ofCase(Case::text);
    case Field::regex:
        return Value::ofCase(Case::regex);
    case Field::title:
        return Value::ofCase(Case::title);
    case Field::note:
        return Value::ofCase(Case::note);
    case Field::origin:
        return Value::ofCase(Case::origin);
    case Field::size:
        return Value::ofSize(1'000'000, SizeComparison::larger, SizeUnit::megabytes);
    case Field::pinned:
        return Value::ofCase(Case::pinned);
    case Field::locked:
        return Value::ofCase(Case::locked);
    case Field::edited:
        return Value::ofCase(Case::edited);
    }
    return Value::ofCase(Case::kinds);
}

std::optional<SmartRuleDraft::Field> SmartRuleDraft::Row::field() const
{
    switch (value.valueCase) {
    case Case::kinds:
        return Field::type;
    case Case::facets:
        return Field::has;
    case Case::apps:
        return Field::app;
    case Case::text:
        return Field::text;
    // Both ages belong to one field, told apart by isEffectivelyNegated().
    case Case::age:
    case Case::olderThan:
        return Field::copied;
    case Case::date:
        return Field::date;
    case Case::regex:
        return Field::regex;
    case Case::tags:
        return Field::tag;
    case Case::pinboards:
        return Field::pinboard;
    case Case::title:
        return Field::title;
    case Case::note:
        return Field::note;
    case Case::origin:
        return Field::origin;
    case Case::size:
        return Field::size;
    case Case::pinned:
        return Field::pinned;
    case Case::locked:
        return Field::locked;
    case Case::edited:
        return Field::edited;
    case Case::custom:
        return std::nullopt;
    }
    return std::nullopt;
}

// A not() around newerThan and a plain olderThan both count as negated, yet each is written back
// in its own form.
bool SmartRuleDraft::Row::isEffectivelyNegated() const
{
    return value.valueCase == Case::olderThan || isNegated;
}

bool SmartRuleDraft::Row::isComplete() const
{
    switch (value.valueCase) {
    case Case::text:
    case Case::title:
    case Case::note:
    case Case::origin:
        return !isBlank(value.string);
    case Case::age:
    case Case::olderThan:
        // Zero and negative spans are refused, though unitOf() still finds a unit to show them in.
        return value.duration > Duration::zero();
    case Case::regex:
        // Only an empty pattern is refused as missing. Unlike in the text cases above, a pattern
        // of spaces alone passes if it compiles.
        return !value.string.empty() && compilesCaseInsensitively(value.string);
    case Case::size:
        return value.bytes > 0;
    case Case::kinds:
        return !value.kinds.empty();
    case Case::facets:
        return !value.facets.empty();
    case Case::apps:
        return !value.apps.empty();
    case Case::tags:
        return !value.tags.empty();
    case Case::pinboards:
        return !value.pinboards.empty();
    case Case::date:
    case Case::custom:
    case Case::pinned:
    case Case::locked:
    case Case::edited:
        return true;
    }
    return true;
}

// The inverse of Row::read(). It does not check completeness, so callers that need a usable rule
// have to ask isComplete() first.
SmartRule SmartRuleDraft::Row::rule() const
{
    // Cases whose negation is their opposite case or comparison, never a not().
    switch (value.valueCase) {
    case Case::olderThan:
        return SmartRule::olderThan(value.duration);
    case Case::date:
        return value.dateComparison == DateComparison::onOrAfter ? SmartRule::createdAfter(value.time)
                                                                 : SmartRule::createdBefore(value.time);
    case Case::size:
        return value.sizeComparison == SizeComparison::larger ? SmartRule::largerThan(value.bytes) : SmartRule::smallerThan(value.bytes);
    case Case::custom:
        return *value.custom;
    default:
        break;
    }
    // Builds the rule without its negation, which is added once at the end for all the remaining
    // cases.
    SmartRule positive = [&] {
        switch (value.valueCase) {
        case Case::kinds:
            return writeList(value.kinds, &SmartRule::kind);
        case Case::facets:
            return writeList(value.facets, &SmartRule::facet);
        case Case::apps:
            return writeList(value.apps, &SmartRule::app);
        case Case::tags:
            return writeList(value.tags, &SmartRule::tag);
        case Case::pinboards:
            return writeList(value.pinboards, &SmartRule::pinboard);
        case Case::text:
            return SmartRule::text(value.string);
        case Case::title:
            return SmartRule::title(value.string);
        case Case::note:
            return SmartRule::note(value.string);
        case Case::origin:
            return SmartRule::sourceURL(value.string);
        case Case::regex:
            return SmartRule::matchesRegex(value.string);
        case Case::age:
            return SmartRule::newerThan(value.duration);
        case Case::pinned:
            return SmartRule::pinned();
        case Case::locked:
            return SmartRule::locked();
        // Only `edited` gets here, as the first switch has returned for the other cases not named.
        // A new case needs its own branch, or it would be written as edited().
        default:
            return SmartRule::edited();
        }
    }();
    return isNegated ? SmartRule::not_(std::move(positive)) : positive;
}

SmartRuleDraft SmartRuleDraft::read(const SmartRule& rule)
{
    SmartRuleDraft draft;
    // Remembers that the rule had no all() or any() around it, so that rule() does not add one.
    if (rule.ruleCase() != RuleCase::all && rule.ruleCase() != RuleCase::any) {
        draft.rows.push_back(Row::read(rule));
        draft.isBare = true;
        return draft;
    }
    draft.match = rule.ruleCase() == RuleCase::any ? Match::any : Match::all;
    // At the top level any(kind, kind) becomes two rows with match any. The same any() inside an
    // all() becomes a single list row, because Row::read() sees it whole.
    for (const SmartRule& element : rule.rules())
        draft.rows.push_back(Row::read(element));
    return draft;
}

SmartRule SmartRuleDraft::rule() const
{
    // all() around one rule is read with `isBare` false and keeps its all(), while the rule alone
    // comes back alone. The row count is tested because removing rows leaves `isBare` as it was.
    if (isBare && rows.size() == 1 && match == Match::all)
        return rows.front().rule();
    std::vector<SmartRule> rules;
    for (const Row& row : rows)
        rules.push_back(row.rule());
    return match == Match::all ? SmartRule::all(std::move(rules)) : SmartRule::any(std::move(rules));
}

bool SmartRuleDraft::isComplete() const
{
    // all_of holds for an empty list, so a draft without rows needs the separate test.
    return !rows.empty() && std::ranges::all_of(rows, &Row::isComplete);
}

UUID SmartRuleDraft::addRow(std::optional<UUID> after, Field field, Timestamp startOfToday)
{
    Row row;
    row.value = Row::defaultValue(field, startOfToday);
    // Copied before the row is moved into the list.
    const UUID id = row.id;
    auto position = after ? std::ranges::find(rows, *after, &Row::id) : rows.end();
    // With rows A and B and `after` naming A, the result is A, new, B. The end is tested first
    // because stepping past it is undefined.
    rows.insert(position == rows.end() ? rows.end() : std::next(position), std::move(row));
    isBare = false;
    return id;
}

void SmartRuleDraft::removeRow(const UUID& id)
{
    // An unknown id removes nothing.
    std::erase_if(rows, [&](const Row& row) { return row.id == id; });
}

void SmartRuleDraft::setMatch(Match newMatch)
{
    // Without this return, choosing the current mode again would turn a bare rule into all() of
    // that rule. Going to any and back to all does so, since `isBare` is not restored.
    if (newMatch == match)
        return;
    match = newMatch;
    isBare = false;
}

Timestamp startOfToday(const Calendar& calendar, Timestamp now)
{
    // Falls back to `now` itself when the calendar yields no start of day.
    return Timestamp(calendar.startOfDay(now.milliseconds).value_or(now.milliseconds));
}

} // namespace tavlo
