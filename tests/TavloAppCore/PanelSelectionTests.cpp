/*
 * Checks how focus, selection and the selection anchor move together over six rows. Focusing a
 * clip sets the anchor, ranges grow from it, and toggling or selecting adds to an ordered list of
 * clips. When nothing is selected, the focused clip stands in for the selection.
 */
#include "PanelModelTesting.h"

namespace tavlo::testing {
namespace {

class PanelSelectionTest : public PanelModelTest {
protected:
    void SetUp() override { model = makeModel(recentClips(6)); } // rows 0..5 hold clips 1..6
    void TearDown() override
    {
        model.reset();
        PanelModelTest::TearDown();
    }

    // Reads the current results without a bounds check, so the index must be below the number of
    // rows.
    ClipID row(std::size_t index) const { return model->results.get()[index].id; }

    std::shared_ptr<PanelModel> model;
};

TEST_F(PanelSelectionTest, FocusMovesAreClampedAndNeverWrap)
{
    struct Case {
        const char* name;
        // Empty means that no clip has the focus before the move.
        std::optional<std::size_t> from;
        FocusMove move;
        std::size_t to;
    };
    // Moves stop at the ends: 5 on from row 2 would be row 7 and becomes row 5. Without focus,
    // previous also starts at row 0 and not at the last row.
    const std::vector<Case> cases{
        {"next on the last row", 5, FocusMove::next(), 5},
        {"previous on the first row", 0, FocusMove::previous(), 0},
        {"next without focus", std::nullopt, FocusMove::next(), 0},
        {"previous without focus", std::nullopt, FocusMove::previous(), 0},
        {"by 5 from row 2", 2, FocusMove::by(5), 5},
        {"last", 1, FocusMove::last(), 5},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        model->setFocused(item.from ? std::optional<ClipID>(row(*item.from)) : std::nullopt);
        model->moveFocus(item.move);
        EXPECT_EQ(model->focused.get(), row(item.to));
        // A plain move takes the anchor along, unlike selectRange.
        EXPECT_EQ(model->selectionAnchor(), row(item.to));
    }
}

TEST_F(PanelSelectionTest, RangesGrowFromTheAnchorInRowOrderAndNeverShrink)
{
    model->focusClip(row(2));
    model->selectRange(row(5));
    EXPECT_EQ(model->selectionOrder.get(), (std::vector<ClipID>{row(2), row(3), row(4), row(5)}));
    // The range now runs from the anchor at row 2 up to row 0. Rows 0 and 1 are appended in row
    // order behind what was selected, and the anchor stays.
    model->selectRange(row(0));
    EXPECT_EQ(model->selectionOrder.get(), (std::vector<ClipID>{row(2), row(3), row(4), row(5), row(0), row(1)}));
    EXPECT_EQ(model->focused.get(), row(0));
    EXPECT_EQ(model->selectionAnchor(), row(2));

    const auto before = model->selectionOrder.get();
    // Clip 99 has no row, so there is no range to add.
    model->selectRange(clip(99));
    EXPECT_EQ(model->selectionOrder.get(), before);
}

TEST_F(PanelSelectionTest, TogglingSelectsTheFocusedClipFirst)
{
    model->focusClip(row(1));
    // Nothing is selected yet, so the focused row 1 is taken in ahead of row 3.
    model->toggleSelection(row(3));
    EXPECT_EQ(model->orderedSelection(), (std::vector<ClipID>{row(1), row(3)}));
    EXPECT_EQ(model->focused.get(), row(3));

    model->clearSelection();
    // Clearing left the focus on row 3, so toggling that same row selects it once.
    model->toggleSelection(row(3));
    EXPECT_EQ(model->orderedSelection(), std::vector<ClipID>{row(3)});
    model->clearSelection();
    EXPECT_EQ(model->orderedSelection(), std::vector<ClipID>{row(3)}) << "the focused clip alone";
}

TEST_F(PanelSelectionTest, ClipsOutsideTheRowsFollowInIdentifierOrder)
{
    model->focusClip(row(0));
    // Row 4 comes first as the only clip with a row; 80 and 90 follow by identifier, whatever
    // order they were given in.
    model->setSelection({clip(90), row(4), clip(80)});
    EXPECT_EQ(model->selectionOrder.get(), (std::vector<ClipID>{row(4), clip(80), clip(90)}));
    // Replaces the selection: the six rows remain, without clips 80 and 90.
    model->selectAll();
    EXPECT_EQ(model->selectionOrder.get().size(), 6u);
    EXPECT_TRUE(model->hasMultipleSelection());
}

TEST_F(PanelSelectionTest, TheFocusedSummaryMayBeTheOfferedCode)
{
    ClipSummary code = summary(50);
    code.sensitivity = Sensitivity::oneTimeCode;
    code.lastUsedAt = time->now();
    // The code arrives as a change after the model was made, not among its recent clips, and its
    // full summary must still be found by focus.
    model->handleClipChanges({ClipChange::Inserted{code}});
    model->focusClip(code.id);
    EXPECT_EQ(model->focusedSummary(), code);
}

} // namespace
} // namespace tavlo::testing
