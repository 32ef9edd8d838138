// What the controls of one rule row do to it: the field pop-up, the operator pop-up, the amount
// fields with their unit pop-ups, the date picker and the choice menus. Each edit writes the row
// in place; the row view only draws the row and calls these.
//
// - Field: another field replaces the value by that field's default and clears the negation;
//   the same field changes nothing.
// - Operator: two choices per field. Size and date rows choose their comparison, Copied rows
//   choose between a newer-than and an older-than duration; these clear the negation. Every other
//   field's second choice is the negation.
// - Amounts: the amount shown is the quantity over the unit's factor, rounded down but at least 1
//   for a quantity of 1 or more, 0 below. Typing n stores n units (0 for n below 1); choosing a
//   unit keeps the number shown (3 hours become 3 days). Products beyond the 64-bit range
//   saturate, for durations (in whole seconds) as for sizes.
// - Choices: checking appends at the end, unchecking removes every occurrence; the case and the
//   negation stay.
#pragma once

#include "TavloPanelUI/Organization/SmartRuleDraft.h"

#include <cstdint>
#include <vector>

namespace tavlo::SmartRuleRowEditing {

void setField(SmartRuleDraft::Row& row, SmartRuleDraft::Field field, Timestamp startOfToday);

// 0 for the first operator choice, 1 for the second.
int shownOperator(const SmartRuleDraft::Row& row);
void chooseOperator(SmartRuleDraft::Row& row, int choice);

// The amount a duration or size row's field shows.
std::int64_t shownAmount(const SmartRuleDraft::Row& row);
void setAmount(SmartRuleDraft::Row& row, std::int64_t amount);
void setUnit(SmartRuleDraft::Row& row, SmartRuleDraft::Unit unit);
void setSizeUnit(SmartRuleDraft::Row& row, SmartRuleDraft::SizeUnit unit);

// A date picked: kept with the row's comparison, negation cleared.
void setDate(SmartRuleDraft::Row& row, Timestamp time);

// Checks or unchecks one entry of a list row; `Item` is the list's entry type.
template <typename Item> void toggle(std::vector<Item>& list, const Item& item)
{
    if (std::erase(list, item) == 0)
        list.push_back(item);
}

} // namespace tavlo::SmartRuleRowEditing
