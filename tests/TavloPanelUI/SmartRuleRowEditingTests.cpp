// What a rule row's controls do to the row: the field pop-up resets, the operator pop-up's three
// forms, the amount fields with their units (saturating), and the choice lists.
#include "TavloPanelUI/Organization/SmartRuleRowEditing.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using Draft = SmartRuleDraft;
using Case = Draft::Value::Case;
namespace Edit = SmartRuleRowEditing;

// Handed to every setField call as the current day, so the value a date row starts with can be
// compared exactly.
const Timestamp rowEditingToday{1'765'929'600'000};

Draft::Row editedRow(Draft::Value value, bool negated = false)
{
    return Draft::Row{.isNegated = negated, .value = std::move(value)};
}

TEST(SmartRuleRowEditingTest, AnotherFieldResetsValueAndNegationAndTheSameFieldChangesNothing)
{
    // The row starts with both a text and the negation set, so a reset of either one would show.
    Draft::Row text = editedRow(Draft::Value::ofString(Case::text, "invoice"), true);
    Draft::Row kept = text;
    // Choosing the field the row already has must return early. A pop-up may report its current
    // entry again, and that must not wipe what was typed.
    Edit::setField(kept, Draft::Field::text, rowEditingToday);
    EXPECT_EQ(kept, text);

    // Text and Title are different fields, so the string "invoice" is not carried over and the
    // negation goes with it.
    Edit::setField(text, Draft::Field::title, rowEditingToday);
    EXPECT_EQ(text.value, Draft::Value::ofCase(Case::title)) << "Text to Title empties";
    EXPECT_FALSE(text.isNegated);

    // A date row has no empty form: it starts at the day passed in, with the on-or-after
    // comparison.
    Draft::Row custom = editedRow(Draft::Value::ofCustom(SmartRule::all({})));
    Edit::setField(custom, Draft::Field::date, rowEditingToday);
    EXPECT_EQ(custom.value, Draft::Value::ofDate(rowEditingToday, Draft::DateComparison::onOrAfter));
}

TEST(SmartRuleRowEditingTest, TheOperatorPopUpChoosesComparisonsCopiedCasesOrNegation)
{
    // shownBefore and choice are positions in the operator pop-up. For a duration row 0 is "in the
    // last" and 1 is "not in the last"; for a tag row 1 is "is not".
    struct OperatorCase {
        const char* name;
        Draft::Row before;
        int shownBefore;
        int choice;
        Case valueCase;
        bool negated;
    };
    const auto threeHours = Draft::Value::ofDuration(Case::olderThan, Duration::hours(3), Draft::Unit::hours);
    const auto week = Draft::Value::ofDuration(Case::age, Duration::days(7), Draft::Unit::days);
    // "Not in the last" has two stored forms, olderThan and a negated age, and both show position
    // 1. Choosing an entry settles on one form: 0 gives a plain age and 1 gives olderThan, with
    // the flag cleared either way. Only rows whose operator is a plain is or is not, such as tags,
    // use the flag itself.
    const std::vector<OperatorCase> cases{
        {"olderThan shows not in the last; in the last makes it an age", editedRow(threeHours), 1, 0, Case::age, false},
        {"a negated age shows not in the last; in the last clears the flag", editedRow(week, true), 1, 0, Case::age, false},
        {"not in the last on an age makes it olderThan, unnegated", editedRow(week), 0, 1, Case::olderThan, false},
        {"a size comparison clears a set negation",
         editedRow(Draft::Value::ofSize(5'000'000, Draft::SizeComparison::larger, Draft::SizeUnit::megabytes), true), 0, 1, Case::size,
         false},
        {"a date comparison clears a set negation",
         editedRow(Draft::Value::ofDate(rowEditingToday, Draft::DateComparison::onOrAfter), true), 0, 1, Case::date, false},
        {"is not negates a tag row", editedRow(Draft::Value::ofCase(Case::tags)), 0, 1, Case::tags, true},
    };
    for (const OperatorCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Draft::Row edited = testCase.before;
        EXPECT_EQ(Edit::shownOperator(edited), testCase.shownBefore);
        Edit::chooseOperator(edited, testCase.choice);
        EXPECT_EQ(edited.value.valueCase, testCase.valueCase);
        EXPECT_EQ(edited.isNegated, testCase.negated);
        // What was chosen must read back as the same position, or the pop-up would jump to another
        // entry after a click.
        EXPECT_EQ(Edit::shownOperator(edited), testCase.choice);
        EXPECT_EQ(edited.value.duration, testCase.before.value.duration) << "the duration is kept";
    }
}

TEST(SmartRuleRowEditingTest, AmountsShowWholeUnitsAndEditsKeepTheNumberShownSaturating)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // shown is the number in the field, counted in the row's unit; quantity is what the row
    // stores, in bytes or whole seconds.
    struct AmountCase {
        const char* name;
        Draft::Value value;
        std::function<void(Draft::Row&)> edit;
        std::int64_t shown;
        std::int64_t quantity;
    };
    auto minutes = [](std::int64_t seconds) {
        return Draft::Value::ofDuration(Case::age, Duration::seconds(seconds), Draft::Unit::minutes);
    };
    auto kilobytes = [](std::int64_t bytes) {
        return Draft::Value::ofSize(bytes, Draft::SizeComparison::larger, Draft::SizeUnit::kilobytes);
    };
    auto none = [](Draft::Row&) {};
    // Shown amounts round down but not to zero for a stored quantity above zero: 90 s / 60 shows
    // 1, and 500 bytes / 1000 would be 0 yet shows 1. Switching units keeps the number and changes
    // the quantity, so 1500 KB becomes 1500 MB. Sizes count in thousands, so 2 MB is 2,000,000
    // bytes.
    const std::vector<AmountCase> cases{
        {"90 s in minutes shows 1", minutes(90), none, 1, 90},
        {"500 bytes in KB shows 1", kilobytes(500), none, 1, 500},
        {"3 hours switched to days are 3 days", Draft::Value::ofDuration(Case::olderThan, Duration::hours(3), Draft::Unit::hours),
         [](auto& r) { Edit::setUnit(r, Draft::Unit::days); }, 3, 3 * 86400},
        {"1500 KB switched to MB", kilobytes(1'500'000), [](auto& r) { Edit::setSizeUnit(r, Draft::SizeUnit::megabytes); }, 1500,
         1'500'000'000},
        {"typing 0 stores 0", kilobytes(5000), [](auto& r) { Edit::setAmount(r, 0); }, 0, 0},
        {"typing 2 in MB", Draft::Value::ofSize(1, Draft::SizeComparison::larger, Draft::SizeUnit::megabytes),
         [](auto& r) { Edit::setAmount(r, 2); }, 2, 2'000'000},
        {"an overflowing size saturates", kilobytes(1000), [](auto& r) { Edit::setAmount(r, largest / 10); }, largest / 1000, largest},
        {"an overflowing duration saturates", minutes(60),
         [](auto& r) {
             // 60 s shows as 1 minute and so becomes 1 week; the amount typed next is then
             // multiplied by 604,800 seconds and passes the 64-bit limit.
             Edit::setUnit(r, Draft::Unit::weeks);
             Edit::setAmount(r, largest / 2);
         },
         largest / 604800, largest},
        {"a comparison rounds the bytes to whole units", kilobytes(1'500), [](auto& r) { Edit::chooseOperator(r, 1); }, 1, 1'000},
    };
    for (const AmountCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each row is negated as well, so the amounts must come out the same whatever the flag
        // says.
        Draft::Row edited = editedRow(testCase.value, true);
        testCase.edit(edited);
        EXPECT_EQ(Edit::shownAmount(edited), testCase.shown);
        // A size row keeps its quantity in bytes and the duration rows in seconds, so the case
        // decides which member to read.
        const std::int64_t quantity = edited.value.valueCase == Case::size ? edited.value.bytes : edited.value.duration.wholeSeconds();
        EXPECT_EQ(quantity, testCase.quantity);
    }
}

TEST(SmartRuleRowEditingTest, ChoicesKeepTheOrderOfCheckingAndUncheckingRemovesEveryCopy)
{
    // Checking appends, so the list follows the order of the clicks.
    std::vector<FacetKind> facets;
    Edit::toggle(facets, FacetKind::filePath);
    Edit::toggle(facets, FacetKind::link);
    EXPECT_EQ(facets, (std::vector<FacetKind>{FacetKind::filePath, FacetKind::link}));
    // A list that already holds a value twice must lose both copies in one click, or the choice
    // would still look checked.
    std::vector<std::string> apps{"a", "b", "a"};
    Edit::toggle(apps, std::string("a"));
    EXPECT_EQ(apps, std::vector<std::string>{"b"});
}

} // namespace
} // namespace tavlo
