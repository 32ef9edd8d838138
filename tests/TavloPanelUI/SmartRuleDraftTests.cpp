// The rule editor's draft: how trees read into rows and write back (the edge list as one table),
// a fixture of rules that survives read, write, read and write unchanged, the display units, and
// completeness.
#include "DomainFakes/SampleSummaries.h"

#include "TavloPanelUI/Organization/SmartRuleDraft.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using Draft = SmartRuleDraft;
using Case = Draft::Value::Case;
using R = SmartRule;

// Fixed ids and a fixed "today" keep the rules, and so their JSON, the same from run to run.
const TagID workTag{testing::numberedUUID(7)};
const PinboardID linksBoard{testing::numberedUUID(8)};
const Timestamp draftToday{1'765'929'600'000};

// Comparing serialized text checks the whole tree, including nesting and the order of children,
// and a failure prints both rules. The default nlohmann object keeps its keys sorted, so equal
// rules give equal text.
std::string ruleJSON(const SmartRule& rule)
{
    nlohmann::json written;
    to_json(written, rule);
    return written.dump();
}

TEST(SmartRuleDraftTest, TreesReadIntoRowsAndWriteBack)
{
    // Used twice below, at the top level and nested in an all, to show that the same tree reads
    // differently by position: two rows of one kind each, or one row holding two kinds.
    const R linkOrImage = R::any({R::kind(ContentKind::link), R::kind(ContentKind::image)});
    // The rows and negated lists run in parallel, one entry per row of the draft. The written
    // field is the tree expected back from rule().
    struct ReadCase {
        const char* name;
        SmartRule rule;
        Draft::Match match;
        bool isBare;
        std::vector<Draft::Value::Case> rows;
        std::vector<bool> negated;
        SmartRule written;
    };
    // A subtree that no row type can express is kept whole in a custom row. Its negation stays
    // inside that subtree, so negated is false even for not(largerThan(5)), while not(tag) becomes
    // a tag row with the flag set. A leaf or a not at the top level is bare and reads as match
    // all. In each case the written tree equals the one read, so all({x}) is not shortened to x.
    const std::vector<ReadCase> cases{
        {"a bare leaf stays bare", R::text("invoice"), Draft::Match::all, true, {Case::text}, {false}, R::text("invoice")},
        {"a top-level any gives one row per kind",
         linkOrImage,
         Draft::Match::any,
         false,
         {Case::kinds, Case::kinds},
         {false, false},
         linkOrImage},
        {"the same any nested in all is one row of two kinds",
         R::all({linkOrImage}),
         Draft::Match::all,
         false,
         {Case::kinds},
         {false},
         R::all({linkOrImage})},
        {"a one-element nested any is custom",
         R::all({R::any({R::kind(ContentKind::link)})}),
         Draft::Match::all,
         false,
         {Case::custom},
         {false},
         R::all({R::any({R::kind(ContentKind::link)})})},
        {"a mixed nested any is custom",
         R::all({R::any({R::kind(ContentKind::link), R::tag(workTag)})}),
         Draft::Match::all,
         false,
         {Case::custom},
         {false},
         R::all({R::any({R::kind(ContentKind::link), R::tag(workTag)})})},
        {"not of a tag is a negated tag row",
         R::not_(R::tag(workTag)),
         Draft::Match::all,
         true,
         {Case::tags},
         {true},
         R::not_(R::tag(workTag))},
        {"not of a size is custom", R::not_(R::largerThan(5)), Draft::Match::all, true, {Case::custom}, {false}, R::not_(R::largerThan(5))},
        {"not of a date is custom",
         R::all({R::not_(R::createdBefore(draftToday))}),
         Draft::Match::all,
         false,
         {Case::custom},
         {false},
         R::all({R::not_(R::createdBefore(draftToday))})},
        {"not of newerThan is a negated age row",
         R::not_(R::newerThan(Duration::seconds(60))),
         Draft::Match::all,
         true,
         {Case::age},
         {true},
         R::not_(R::newerThan(Duration::seconds(60)))},
        {"not of not is custom",
         R::not_(R::not_(R::pinned())),
         Draft::Match::all,
         true,
         {Case::custom},
         {false},
         R::not_(R::not_(R::pinned()))},
        {"an empty all has no rows", R::all({}), Draft::Match::all, false, {}, {}, R::all({})},
        {"an empty any has no rows", R::any({}), Draft::Match::any, false, {}, {}, R::any({})},
    };
    for (const ReadCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Draft draft = Draft::read(testCase.rule);
        EXPECT_EQ(draft.match, testCase.match);
        EXPECT_EQ(draft.isBare, testCase.isBare);
        std::vector<Draft::Value::Case> rows;
        std::vector<bool> negated;
        // Splits each row into its kind and its negation, so that a mismatch shows which of the
        // two is wrong.
        for (const Draft::Row& row : draft.rows) {
            rows.push_back(row.value.valueCase);
            negated.push_back(row.isNegated);
        }
        EXPECT_EQ(rows, testCase.rows);
        EXPECT_EQ(negated, testCase.negated);
        EXPECT_EQ(ruleJSON(draft.rule()), ruleJSON(testCase.written));
    }
}

TEST(SmartRuleDraftTest, EditsOfTheRowListAndTheMatchUnbareARuleForGood)
{
    // Adding a row and removing it again restores the row list but not the bare state: text comes
    // back as all({text}).
    Draft added = Draft::read(R::text("invoice"));
    const UUID extra = added.addRow(std::nullopt, Draft::Field::type, draftToday);
    added.removeRow(extra);
    EXPECT_EQ(ruleJSON(added.rule()), ruleJSON(R::all({R::text("invoice")})));

    Draft switched = Draft::read(R::text("invoice"));
    // Setting the match wraps the rule too. Going back to all, which is what a bare rule reads as,
    // still leaves the wrapper in place.
    switched.setMatch(Draft::Match::any);
    EXPECT_EQ(ruleJSON(switched.rule()), ruleJSON(R::any({R::text("invoice")})));
    switched.setMatch(Draft::Match::all);
    EXPECT_EQ(ruleJSON(switched.rule()), ruleJSON(R::all({R::text("invoice")})));

    Draft rows = Draft::read(R::all({R::pinned(), R::locked()}));
    // The new row goes to index 1, between pinned and locked, and addRow returns its id so that
    // the caller can find it again.
    const UUID inserted = rows.addRow(rows.rows[0].id, Draft::Field::type, draftToday);
    EXPECT_EQ(rows.rows[1].id, inserted) << "inserted right after the row asked for";
    // A random id matches no row, which exercises the fallback of appending at the end.
    rows.addRow(UUID::random(), Draft::Field::edited, draftToday);
    EXPECT_EQ(rows.rows.back().value.valueCase, Case::edited) << "an unknown row appends";
    EXPECT_FALSE(rows.rows[1].isComplete()) << "a new list row has nothing chosen";

    // A draft built from nothing matches all and is not bare, hence the outer all. The row is
    // flagged negated and its custom rule already starts with not; writing it must give one not,
    // since a second would reverse the meaning.
    Draft custom;
    custom.rows.push_back({.isNegated = true, .value = Draft::Value::ofCustom(R::not_(R::largerThan(5)))});
    EXPECT_EQ(ruleJSON(custom.rule()), ruleJSON(R::all({R::not_(R::largerThan(5))}))) << "a custom row is never wrapped again";
}

TEST(SmartRuleDraftTest, AFixtureOfRulesSurvivesReadingAndWritingTwice)
{
    // The awkward values are deliberate: text with trailing spaces, 5400 seconds, which is not a
    // whole number of hours, and 1'234 bytes, which is not a whole number of kilobytes. Trimming
    // or rounding to a display unit would change the JSON. The second rule mixes negated rows with
    // nested groups that have to pass through as they are.
    const std::vector<SmartRule> fixture{
        R::all({R::kind(ContentKind::link), R::facet(FacetKind::email), R::app("org.gnome.TextEditor"), R::text("needle  "),
                R::newerThan(Duration::seconds(5400)), R::olderThan(Duration::days(2)), R::createdAfter(draftToday),
                R::createdBefore(draftToday), R::matchesRegex("^INV-\\d+"), R::tag(workTag), R::pinboard(linksBoard), R::title("t"),
                R::note("n"), R::sourceURL("example.org"), R::largerThan(1'500'000), R::smallerThan(1'234), R::pinned(), R::locked(),
                R::edited()}),
        R::any({R::not_(R::kind(ContentKind::image)), R::not_(R::any({R::app("a"), R::app("b")})),
                R::all({R::pinned(), R::any({R::tag(workTag)})}), R::not_(R::olderThan(Duration::hours(3)))}),
        R::any({R::kind(ContentKind::link), R::kind(ContentKind::image)}),
        R::not_(R::text("draft")),
    };
    for (const SmartRule& rule : fixture) {
        SCOPED_TRACE(ruleJSON(rule));
        const SmartRule once = Draft::read(rule).rule();
        const SmartRule twice = Draft::read(once).rule();
        // The first comparison catches loss on the way through the draft. The second feeds the
        // result back in, so a rule saved repeatedly must not drift.
        EXPECT_EQ(ruleJSON(once), ruleJSON(rule));
        EXPECT_EQ(ruleJSON(twice), ruleJSON(once));
    }
}

TEST(SmartRuleDraftTest, AmountsShowInTheLargestUnitThatDividesThem)
{
    struct DurationCase {
        Duration duration;
        Draft::Unit unit;
    };
    // 5400 s is 90 minutes but 1.5 hours, so minutes; 129600 s is 36 hours but 1.5 days, so hours;
    // 1209600 s is 14 days and so 2 weeks. Where no unit fits, as with 90 s, the answer is days,
    // and zero gives days as well. The 60'500 ms case shows that the fraction counts: cut to 60 s
    // it would have been one minute.
    for (const DurationCase& testCase : std::vector<DurationCase>{{Duration::seconds(5400), Draft::Unit::minutes},
                                                                  {Duration::seconds(129600), Draft::Unit::hours},
                                                                  {Duration::seconds(1209600), Draft::Unit::weeks},
                                                                  {Duration::seconds(172800), Draft::Unit::days},
                                                                  {Duration::seconds(90), Draft::Unit::days},
                                                                  {Duration::zero(), Draft::Unit::days},
                                                                  {Duration::milliseconds(60'500), Draft::Unit::days}}) {
        SCOPED_TRACE(testCase.duration.wholeSeconds());
        EXPECT_EQ(Draft::unitOf(testCase.duration), testCase.unit);
    }
    struct SizeCase {
        std::int64_t bytes;
        Draft::SizeUnit unit;
    };
    // The units are decimal: 1'500'000 bytes is 1500 kilobytes but 1.5 megabytes, so kilobytes.
    // Unlike durations, a size that no unit divides, such as 1'234, falls back to the smallest
    // unit, while zero gives megabytes.
    for (const SizeCase& testCase : std::vector<SizeCase>{{1'500'000, Draft::SizeUnit::kilobytes},
                                                          {2'000'000'000, Draft::SizeUnit::gigabytes},
                                                          {3'000'000, Draft::SizeUnit::megabytes},
                                                          {1'234, Draft::SizeUnit::kilobytes},
                                                          {0, Draft::SizeUnit::megabytes}}) {
        SCOPED_TRACE(testCase.bytes);
        EXPECT_EQ(Draft::sizeUnitOf(testCase.bytes), testCase.unit);
    }
}

TEST(SmartRuleDraftTest, RowsAreCompleteOnlyWithAValueThatCanMatch)
{
    // Pairs a value with whether a row holding it may be used as it stands.
    struct CompletenessCase {
        const char* name;
        Draft::Value value;
        bool complete;
    };
    // Text is judged after trimming, so spaces alone fail while spaces around a letter pass. A
    // pattern must be non-empty and must compile, which a lone "[" does not. Amounts must be above
    // zero and lists must not be empty. A flag such as pinned has nothing to fill in and is
    // complete at once.
    const std::vector<CompletenessCase> cases{
        {"spaces only", Draft::Value::ofString(Case::text, " \t\n"), false},
        {"text with spaces around", Draft::Value::ofString(Case::text, "  a "), true},
        {"a lone bracket", Draft::Value::ofString(Case::regex, "["), false},
        {"a pattern", Draft::Value::ofString(Case::regex, "^INV-\\d+"), true},
        {"an empty pattern", Draft::Value::ofString(Case::regex, ""), false},
        {"zero seconds", Draft::Value::ofDuration(Case::age, Duration::zero(), Draft::Unit::days), false},
        {"zero bytes", Draft::Value::ofSize(0, Draft::SizeComparison::larger, Draft::SizeUnit::megabytes), false},
        {"no tags", Draft::Value::ofCase(Case::tags), false},
        {"a date", Draft::Value::ofDate(draftToday, Draft::DateComparison::before), true},
        {"pinned", Draft::Value::ofCase(Case::pinned), true},
    };
    for (const CompletenessCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Only the value is set, so the verdict rests on it alone and not on an id or a negation.
        EXPECT_EQ(Draft::Row{.value = testCase.value}.isComplete(), testCase.complete);
    }
    // An empty rule can be read and written, as the first test shows, but a draft without rows
    // does not count as complete.
    EXPECT_FALSE(Draft::read(R::all({})).isComplete()) << "no rows";
    Draft emptied = Draft::read(R::tag(workTag));
    emptied.rows[0].value.tags.clear();
    // A row whose list was emptied still writes a rule, any({}), so rule() gives no sign that
    // something is missing; isComplete() has to be asked separately. One incomplete row makes the
    // whole draft incomplete.
    EXPECT_EQ(ruleJSON(emptied.rows[0].rule()), ruleJSON(R::any({})));
    EXPECT_FALSE(emptied.isComplete());
}

} // namespace
} // namespace tavlo
