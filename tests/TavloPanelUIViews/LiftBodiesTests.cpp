// The Transform, Merge and Split bodies over the real panel controller: the diff's one column
// below 568 points and two from 568, "No changes", the unavailable text, a step chosen twice, the
// spoken lines; the merge's waiting note, a hovered part's remove button and a separator chip;
// the split's numbered, one-line parts and a rule chip.
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Lifts/DiffColumn.h"
#include "TavloPanelUI/Lifts/MergeLiftBody.h"
#include "TavloPanelUI/Lifts/SplitLiftBody.h"
#include "TavloPanelUI/Lifts/TransformLiftBody.h"

#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUIViews/DrawnText.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "UITestSupport/WidgetHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

using testing::clip;

// The expected strings are English, so show puts this locale in every tree's environment, and the
// spoken-line test passes it to DiffColumn directly.
const Locale bodiesEnglish("en_US");

// Each test writes a Lift's state through controller->lifts().change, shows the body over that
// state, and reads the result from the layout dump or the accessibility tree. The controller is
// made afresh for each test, but within one test its state carries over from one show to the next.
class LiftBodiesTest : public testing::PanelControllerTest {
protected:
    LiftBodiesTest() { controller = make(); }

    // Lays the view out 400 points high and returns the dump. The tree stays in the member
    // afterwards, so a test can ask it for accessibility elements or press a control.
    ui::LayoutDump show(ui::View view, double width = 700, ui::LayoutDirection direction = ui::LayoutDirection::leftToRight)
    {
        // This destroys the tree of an earlier show. State held by the views starts afresh, while
        // what was written to the controller's Lift states stays.
        tree.emplace(std::move(view), main, measurer,
                     ui::EnvironmentValues().with(ui::env::locale, bodiesEnglish).with(ui::env::layoutDirection, direction));
        // A layout may post work to the main executor, and that work may change what has to be
        // laid out, so the two alternate. Four rounds is a fixed limit: a view that needs more
        // would be dumped before it has settled.
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            tree->layout({width, 400});
        }
        return tree->dump();
    }

    // Collects matches depth first, a parent before its children, so front() is the first match in
    // tree order. The pointers lead into the dump that was passed in, so that dump must be kept in
    // a variable for as long as they are used. No match gives an empty vector, where the dump's
    // own find throws std::out_of_range.
    static std::vector<const ui::LayoutDump::Node*> all(const ui::LayoutDump::Node& node, std::string_view tag)
    {
        std::vector<const ui::LayoutDump::Node*> found;
        if (node.testTag == tag)
            found.push_back(&node);
        // The search goes on below a node that matched, so a match nested in another is counted
        // too.
        for (const ui::LayoutDump::Node& child : node.children)
            for (const ui::LayoutDump::Node* inner : all(child, tag))
                found.push_back(inner);
        return found;
    }

    // Declared before the tree, so it is destroyed after it: the tree is built with this measurer.
    const ui::FixedAdvanceMeasurer measurer;
    // Empty until the first show, so tree-> may be used only after one.
    std::optional<ui::ViewTree> tree;
};

TEST_F(LiftBodiesTest, TheDiffIsOneColumnBelow568PointsAndTwoFrom568)
{
    // The diff is put into the state by hand. Uppercasing "keep old" would not give "keep new", so
    // the texts expected below can come only from the state's diff, not from running the step.
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) {
        state.steps = {TransformID{"uppercase"}};
        state.diff = TextDiff::diff("keep old", "keep new");
    });
    // In one column the removed and the inserted words share a line, so "keep " + "old" + "new"
    // reads "keep oldnew". In two columns the first one holds the text before, "keep old".
    struct Case {
        double width;
        std::size_t columns;
        std::string firstLine;
    };
    // The body is padded by nothing sideways, so the reader is offered the whole width.
    for (const Case& c : {Case{567, 1, "keep oldnew"}, Case{568, 2, "keep old"}}) {
        const ui::LayoutDump dump = show(TransformLiftBody{sharedLifts(controller), {clip(1)}}, c.width);
        const auto columns = all(dump.root(), "diff.column");
        EXPECT_EQ(columns.size(), c.columns) << c.width;
        // Stops the test here if nothing was drawn, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(all(dump.root(), "diff.text").empty()) << dump.text();
        EXPECT_EQ(testing::drawnText(*all(dump.root(), "diff.text").front()), c.firstLine);
        // In two columns the first gutter belongs to the Before side, hence the minus. The
        // expected sign is the typographic minus, not the ASCII hyphen.
        EXPECT_EQ(testing::drawnText(*all(dump.root(), "diff.gutter").front()), c.columns == 1 ? "+" : "−")
            << "a line with both changes is marked inserted";
    }
    // Right to left: the columns swap sides, while each column's text still runs left to right.
    const ui::LayoutDump rtl = show(TransformLiftBody{sharedLifts(controller), {clip(1)}}, 700, ui::LayoutDirection::rightToLeft);
    // The vector follows tree order, not screen order, so columns[0] is Before in both directions
    // and just the frames tell which side it stands on.
    const auto columns = all(rtl.root(), "diff.column");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_GT(columns[0]->frame.minX(), columns[1]->frame.minX()) << "Before stands on the right";
    const auto gutters = all(rtl.root(), "diff.gutter");
    const auto texts = all(rtl.root(), "diff.text");
    // Both front() calls land in the first column, so this compares a gutter with the text of its
    // own column: the gutter stays on the left even when the columns swap.
    EXPECT_LT(gutters.front()->frame.minX(), texts.front()->frame.minX());
}

TEST_F(LiftBodiesTest, StepsNoChangesUnavailableAndTheNoteOverSeveralClips)
{
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) {
        // The same transform twice: chips identified by the transform's ID alone could not be told
        // apart, so two chips show that the position counts.
        state.steps = {TransformID{"uppercase"}, TransformID{"uppercase"}};
        // Equal texts give a diff that is present but holds no change. That is a different state
        // from no diff at all, which is set up further down.
        state.diff = TextDiff::diff("same", "same");
    });
    ui::LayoutDump dump = show(TransformLiftBody{sharedLifts(controller), {clip(1)}});
    EXPECT_EQ(all(dump.root(), "transform.step").size(), 2u) << "one chip per position";
    EXPECT_EQ(testing::drawnText(dump.find("transform.noChange")), "No changes");
    // find throws when the tag is absent, which is how these tests state that something is not
    // shown. With one clip there is no "Showing 1 of" note.
    EXPECT_THROW(dump.find("transform.firstOf"), std::out_of_range);

    // change edits the state in place, so the two steps set above are still there. Without
    // resetting the diff, the "No changes" state would be mixed with the unavailable one.
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) {
        state.diff.reset();
        state.unavailable = true;
    });
    // The total in the note comes from the clips given to the body: three here, so "Showing 1 of
    // 3".
    dump = show(TransformLiftBody{sharedLifts(controller), {clip(1), clip(2), clip(3)}});
    EXPECT_EQ(testing::drawnText(dump.find("transform.unavailable")), "These transforms do not apply to this clip.");
    EXPECT_TRUE(all(dump.root(), "diff.column").empty());
    EXPECT_EQ(testing::drawnText(dump.find("transform.firstOf")), "Showing 1 of 3");
    EXPECT_THROW(dump.find("transform.noChange"), std::out_of_range);

    // Before the diff arrives the text before the steps shows unmarked.
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) {
        // The diff is still empty from the change above. With unavailable cleared as well, the
        // body has just the before text to draw, split at its newline into two lines.
        state.unavailable = false;
        state.before = "first\nsecond";
    });
    dump = show(TransformLiftBody{sharedLifts(controller), {clip(1)}}, 700);
    const auto lines = all(dump.root(), "diff.text");
    ASSERT_EQ(lines.size(), 2u) << dump.text();
    EXPECT_EQ(testing::drawnText(*lines[1]), "second");
    // The gutter is there for an unchanged line too, but its text is empty.
    EXPECT_EQ(testing::drawnText(*all(dump.root(), "diff.gutter")[1]), "");
}

TEST_F(LiftBodiesTest, AChangedLineIsSpokenWithItsChangesInPlace)
{
    // The four runs make up one line, "pay 10 now" turned into "pay 12 now".
    const std::vector<TextDiff::Run> runs{
        {TextDiff::Kind::same, "pay "}, {TextDiff::Kind::removed, "10"}, {TextDiff::Kind::inserted, "12"}, {TextDiff::Kind::same, " now"}};
    // The runs are joined with nothing between them; a changed run merely gets its word in front.
    // "pay " + "removed: 10" + "added: 12" + " now" therefore reads "10added" without a space.
    EXPECT_EQ(DiffColumn::accessibilityText(runs, bodiesEnglish), "pay removed: 10added: 12 now");
    show(DiffColumn{std::nullopt, {TextDiff::Line{runs, TextDiff::Kind::inserted}}});
    // The label is looked up whole, so the line must be one element rather than one for each run.
    EXPECT_NE(tree->accessibility().find("pay removed: 10added: 12 now"), nullptr);
    EXPECT_EQ(tree->accessibility().find("+"), nullptr) << "the gutter is not read";
}

// A transform over a long text: the column builds the lines near what it shows, not all of them.
TEST_F(LiftBodiesTest, ALongDiffBuildsOnlyTheLinesNearWhatShows)
{
    // Every line has a text of its own, so the first one built can be recognised by its number.
    std::vector<TextDiff::Line> lines;
    for (int index = 0; index < 5000; ++index)
        lines.push_back(TextDiff::Line{{{TextDiff::Kind::same, "line " + std::to_string(index)}}, TextDiff::Kind::same});
    const ui::LayoutDump dump = show(DiffColumn{std::nullopt, lines});
    const auto built = all(dump.root(), "diff.text");
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(testing::drawnText(*built.front()), "line 0");
    // A hundred lines would fit into 400 points only if each were 4 points high, so the bound
    // leaves room for lines built beyond the visible edge and still fails if the whole list is
    // built.
    EXPECT_LT(built.size(), 100u) << "of 5000 lines in a column 400 points high";
}

TEST_F(LiftBodiesTest, TheMergeWaitsForASecondPartAndASeparatorChipRefreshes)
{
    // None and one part must show the waiting note, two must not. The last turn leaves two parts
    // in the state for the checks after the loop.
    for (std::uint32_t count : {0u, 1u, 2u}) {
        controller->lifts().change<MergeLiftState>([count](MergeLiftState& state) {
            // The state outlives the turn, so without this the parts of the previous turn would be
            // counted again.
            state.parts.clear();
            for (std::uint32_t number = 1; number <= count; ++number)
                state.parts.push_back(clip(number));
        });
        const ui::LayoutDump dump = show(MergeLiftBody{sharedLifts(controller), controller->previewCache});
        EXPECT_EQ(all(dump.root(), "part.row").size(), count);
        EXPECT_EQ(all(dump.root(), "merge.waiting").size(), count < 2 ? 1u : 0u) << count;
    }
    // A part the panel no longer lists keeps its number; the separator chips are nine, one selected.
    const ui::LayoutDump dump = show(MergeLiftBody{sharedLifts(controller), controller->previewCache});
    EXPECT_EQ(all(dump.root(), "merge.separator").size(), 9u);
    // Kept in a variable because find returns a pointer to an element, which must still exist when
    // the press is performed.
    const ui::AccessibilityElement root = tree->accessibility();
    const ui::AccessibilityElement* comma = root.find("Comma");
    ASSERT_NE(comma, nullptr);
    ASSERT_TRUE(comma->perform("press"));
    // Lets work posted by the press finish before the state is read.
    main.runUntilIdle();
    // The state holds the chosen separator as a number, not as its text; Comma is 3.
    EXPECT_EQ(controller->lifts().current<MergeLiftState>().separator, 3);
}

TEST_F(LiftBodiesTest, AHoveredPartOffersItsRemoveButton)
{
    panel().results.set({testing::summary(1, "alpha"), testing::summary(2, "beta"), testing::summary(3, "gamma")});
    // The Lift is opened first and its parts are written after, so the three clips hold whatever
    // opening the Lift put into the state.
    panel().openLift(PanelLift{PanelLift::Case::merge, std::vector<ClipID>{clip(1), clip(2), clip(3)}});
    controller->lifts().change<MergeLiftState>([](MergeLiftState& state) { state.parts = {clip(1), clip(2), clip(3)}; });
    // The harness builds its own tree instead of going through show, so the locale has to be set
    // on the view itself.
    testing::WidgetHarness harness(
        ui::View(MergeLiftBody{sharedLifts(controller), controller->previewCache}).environment(ui::env::locale, bodiesEnglish), {700, 360});
    harness.settle();
    EXPECT_THROW(harness.dump().find("part.remove"), std::out_of_range);
    // A named dump, since the rows found next point into it.
    const ui::LayoutDump shown = harness.dump();
    const auto rows = all(shown.root(), "part.row");
    ASSERT_EQ(rows.size(), 3u);
    // The middle row is used, so the test can tell that the right part goes and that the parts on
    // both sides stay in order.
    const ui::Rect second = rows[1]->frame;
    harness.move({second.minX() + second.width() / 2, second.minY() + second.height() / 2});
    // The button exists only while the pointer is over the row, so its frame must come from a dump
    // taken after the move.
    const ui::Rect remove = harness.dump().find("part.remove").frame;
    harness.click({remove.minX() + remove.width() / 2, remove.minY() + remove.height() / 2});
    harness.settle();
    EXPECT_EQ(controller->lifts().current<MergeLiftState>().parts, (std::vector<ClipID>{clip(1), clip(3)}));
    // Clip 3 has moved up into position 1, the place of the removed clip, and the highlight stands
    // there.
    EXPECT_EQ(controller->lifts().current<MergeLiftState>().highlight, 1);
}

TEST_F(LiftBodiesTest, SplitPartsAreNumberedAndKeptToOneLine)
{
    controller->lifts().change<SplitLiftState>([](SplitLiftState& state) {
        // One plain part, one with a line break of its own, and one of 400 characters, too long
        // for a width of 400 points.
        state.parts = {"one", "two\nstill two", std::string(400, 'x')};
    });
    const ui::LayoutDump dump = show(SplitLiftBody{sharedLifts(controller)}, 400);
    const auto parts = all(dump.root(), "split.part");
    ASSERT_EQ(parts.size(), 3u);
    const std::string text = dump.text();
    // The quotation marks are part of what is searched for, so a digit in a frame or in another
    // text does not count as a part's number.
    EXPECT_NE(text.find("\"1\""), std::string::npos);
    EXPECT_NE(text.find("\"3\""), std::string::npos);
    for (const ui::LayoutDump::Node* part : parts)
        EXPECT_LE(part->frame.height(), 20) << "one line each";
    // None of the parts contains this word, so it can come only from the dump's mark on a text
    // that was cut short.
    EXPECT_NE(text.find("truncated"), std::string::npos);
    EXPECT_EQ(all(dump.root(), "split.rule").size(), 4u);
    const ui::AccessibilityElement root = tree->accessibility();
    const ui::AccessibilityElement* tab = root.find("Tab");
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->perform("press"));
    main.runUntilIdle();
    // The rule is stored as a number, like the separator of a merge; Tab is 2.
    EXPECT_EQ(controller->lifts().current<SplitLiftState>().rule, 2);
}

} // namespace
} // namespace tavlo
