/*
 * Applies a choice made in a row's controls to the draft row, and works out the index or number
 * those controls show. Durations and sizes are stored as seconds and bytes, so a shown amount
 * comes from dividing by the current unit and a chosen one is stored by multiplying. Functions
 * that switch the unit therefore read the amount before the switch and store it after. No state is
 * kept here; only the row passed in changes.
 */
#include "TavloPanelUI/Organization/SmartRuleRowEditing.h"

#include <algorithm>
#include <limits>

namespace tavlo::SmartRuleRowEditing {
namespace {

using Case = SmartRuleDraft::Value::Case;
constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

// Amounts below 1 give 0, and a product too large for 64 bits is capped at the maximum. Dividing
// first makes the test itself unable to overflow; the factor must be positive.
std::int64_t saturatingProduct(std::int64_t amount, std::int64_t factor)
{
    if (amount < 1)
        return 0;
    return amount > largest / factor ? largest : amount * factor;
}

// Rounds down but shows at least 1 for a positive quantity: with a factor of 1000, 1500 gives 1
// and so does 500.
std::int64_t amountOf(std::int64_t quantity, std::int64_t factor)
{
    if (quantity < 1)
        return 0;
    return std::max<std::int64_t>(1, quantity / factor);
}

bool isDuration(const SmartRuleDraft::Row& row)
{
    return row.value.valueCase == Case::age || row.value.valueCase == Case::olderThan;
}

// Stores `amount` in the row's current unit.
void storeAmount(SmartRuleDraft::Row& row, std::int64_t amount)
{
    if (isDuration(row)) {
        row.value.duration = Duration::seconds(saturatingProduct(amount, SmartRuleDraft::secondsPer(row.value.unit)));
        return;
    }
    row.value.bytes = saturatingProduct(amount, SmartRuleDraft::bytesPer(row.value.sizeUnit));
}

} // namespace

void setField(SmartRuleDraft::Row& row, SmartRuleDraft::Field field, Timestamp startOfToday)
{
    // Choosing the same field again must not wipe the value already entered.
    if (row.field() == field)
        return;
    row.value = SmartRuleDraft::Row::defaultValue(field, startOfToday);
    row.isNegated = false;
}

int shownOperator(const SmartRuleDraft::Row& row)
{
    switch (row.value.valueCase) {
    case Case::size:
        return row.value.sizeComparison == SmartRuleDraft::SizeComparison::larger ? 0 : 1;
    case Case::date:
        return row.value.dateComparison == SmartRuleDraft::DateComparison::onOrAfter ? 0 : 1;
    default:
        return row.isEffectivelyNegated() ? 1 : 0;
    }
}

// Choice 1 is the second operator and other numbers mean the first. Sizes, dates and ages express
// it in the value itself, so their negation is cleared; a custom row is left alone.
void chooseOperator(SmartRuleDraft::Row& row, int choice)
{
    const bool second = choice == 1;
    switch (row.value.valueCase) {
    case Case::size: {
        // The bytes are derived again from the amount shown, in whole units.
        const std::int64_t amount = shownAmount(row);
        row.value.sizeComparison = second ? SmartRuleDraft::SizeComparison::smaller : SmartRuleDraft::SizeComparison::larger;
        storeAmount(row, amount);
        row.isNegated = false;
        return;
    }
    case Case::date:
        row.value.dateComparison = second ? SmartRuleDraft::DateComparison::before : SmartRuleDraft::DateComparison::onOrAfter;
        row.isNegated = false;
        return;
    case Case::age:
    case Case::olderThan:
        row.value.valueCase = second ? Case::olderThan : Case::age;
        row.isNegated = false;
        return;
    case Case::custom:
        return;
    default:
        row.isNegated = second;
    }
}

std::int64_t shownAmount(const SmartRuleDraft::Row& row)
{
    if (isDuration(row))
        return amountOf(row.value.duration.wholeSeconds(), SmartRuleDraft::secondsPer(row.value.unit));
    return amountOf(row.value.bytes, SmartRuleDraft::bytesPer(row.value.sizeUnit));
}

void setAmount(SmartRuleDraft::Row& row, std::int64_t amount)
{
    storeAmount(row, amount);
    if (row.value.valueCase == Case::size)
        row.isNegated = false;
}

void setUnit(SmartRuleDraft::Row& row, SmartRuleDraft::Unit unit)
{
    // Read before the unit changes, so the number stays and the length changes: 3 with a 60-second
    // unit is 180 seconds, and becomes 10800 with a 3600-second one.
    const std::int64_t amount = shownAmount(row);
    row.value.unit = unit;
    storeAmount(row, amount);
}

void setSizeUnit(SmartRuleDraft::Row& row, SmartRuleDraft::SizeUnit unit)
{
    const std::int64_t amount = shownAmount(row);
    row.value.sizeUnit = unit;
    storeAmount(row, amount);
    row.isNegated = false;
}

void setDate(SmartRuleDraft::Row& row, Timestamp time)
{
    row.value.time = time;
    row.isNegated = false;
}

} // namespace tavlo::SmartRuleRowEditing
