// The per-clip snapshot of panel state, field by field, over the design-time application model:
// focus and selection rings, selection order, number badges with hints or a screen reader, the
// key word in front of the badge, reveal, loaded boards, best match, destination, docked edge.
#include "PanelControllerTesting.h"

#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Clips/ClipCellState.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// The fixture gives the panel four results and then makes the controller. Tests change panel,
// controller or preferences and ask for a new state each time, since a ClipCellState is a snapshot
// and does not follow later changes.
class ClipCellStateTest : public PanelControllerTest {
protected:
    ClipCellStateTest()
    {
        for (std::uint32_t number : {1, 2, 3, 4})
            results.push_back(summary(number, "clip " + std::to_string(number)));
        panel().results.set(results);
        controller = make();
    }

    // Numbers count from 1 to 4 and index the fixture's own results. The summary is handed over
    // with each call, so a test can vary the clip by writing to results, as the reveal test does
    // with the sensitivity.
    ClipCellState state(std::uint32_t number) { return controller->cellState(results[number - 1]); }
    // A, B, C of the edge list are clips 1, 2, 3.
    void selectInOrder(std::vector<std::uint32_t> numbers)
    {
        // The panel holds a selection as a set for membership and as a list for its order, and
        // both must name the same clips. The order is set last, so the sequence given here stands
        // whatever setSelection does to it.
        std::unordered_set<ClipID> selected;
        std::vector<ClipID> order;
        for (std::uint32_t number : numbers) {
            selected.insert(clip(number));
            order.push_back(clip(number));
        }
        panel().setSelection(selected);
        panel().selectionOrder.set(order);
    }

    std::vector<ClipSummary> results;
};

TEST_F(ClipCellStateTest, FocusSelectionAndOrder)
{
    EXPECT_EQ(state(1).selection, TavloSelectionState::none) << "neither focused nor selected";
    EXPECT_FALSE(state(1).isFocused);
    EXPECT_EQ(state(1).order, std::nullopt);
    EXPECT_EQ(state(1), state(1)) << "a snapshot, equal when nothing changed";

    // Inactive needs both conditions, keep-open and a window that is not key. Turning keep-open
    // off below is enough to return to selected, although the window still is not key.
    panel().focused.set(clip(1));
    panel().setKeepOpen(true);
    panel().isKey.set(false);
    EXPECT_EQ(state(1).selection, TavloSelectionState::inactive) << "kept open, window not key";
    panel().setKeepOpen(false);
    EXPECT_EQ(state(1).selection, TavloSelectionState::selected) << "keep-open off";
    EXPECT_TRUE(state(1).isFocused);

    selectInOrder({2});
    EXPECT_EQ(state(2).selection, TavloSelectionState::multiSelected);
    EXPECT_EQ(state(2).order, std::nullopt) << "one selected clip gets no order";

    // Order counts from 1 in the sequence of selection: clip 2 gets 1, clip 3 gets 2, clip 1 gets
    // 3. Clip 1 is still focused from above, so it shows its order and the focused look together.
    selectInOrder({2, 3, 1});
    EXPECT_EQ(state(1).order, 3);
    EXPECT_EQ(state(2).order, 1);
    EXPECT_EQ(state(1).selection, TavloSelectionState::selected) << "focus wins over the selection";
    EXPECT_EQ(state(4).order, std::nullopt);
}

TEST_F(ClipCellStateTest, BadgesFollowHintsOrTheScreenReader)
{
    EXPECT_EQ(state(2).position, std::nullopt) << "hints hidden, no screen reader";
    // The screen reader alone brings the number; hintsVisible stays false, so the two have to be
    // told apart.
    app->hotkeys->isScreenReaderRunning = true;
    EXPECT_EQ(state(2).position, 2);
    EXPECT_FALSE(state(2).hintsVisible);
    EXPECT_EQ(state(2).hintSymbol, "Ctrl");

    // Switched off again so that the position expected for clip 3 below can come from the visible
    // hints alone.
    app->hotkeys->isScreenReaderRunning = false;
    app->preferences->quickPasteModifier.set(QuickPasteModifier::control);
    EXPECT_EQ(state(2).hintSymbol, "Ctrl") << "hidden hints keep Ctrl whatever the preference";
    // From here the preference decides the key word: control shows "Super" and command shows
    // "Ctrl".
    controller->hintsVisible.set(true);
    EXPECT_EQ(state(2).hintSymbol, "Super");
    EXPECT_EQ(state(3).position, 3);
    app->preferences->quickPasteModifier.set(QuickPasteModifier::command);
    EXPECT_EQ(state(2).hintSymbol, "Ctrl");
}

TEST_F(ClipCellStateTest, RevealNeedsTheLoadedText)
{
    for (const Sensitivity sensitivity : {Sensitivity::none, Sensitivity::oneTimeCode, Sensitivity::sensitive}) {
        SCOPED_TRACE(static_cast<int>(sensitivity));
        // Three conditions must meet for a reveal: the switch is on, the text is loaded and the
        // clip is sensitive. A one-time code stays unrevealed even with its text present.
        results[0].sensitivity = sensitivity;
        panel().focused.set(clip(1));
        controller->revealsSensitive.set(true);
        // The controller lives through all turns of the loop, so the text loaded in the previous
        // turn has to be cleared before the unloaded state can be checked.
        controller->revealedTexts.set({});
        EXPECT_FALSE(state(1).reveals) << "revealed, text not loaded yet";
        controller->revealedTexts.set({{clip(1), "secret"}});
        EXPECT_EQ(state(1).reveals, sensitivity == Sensitivity::sensitive);
    }
}

TEST_F(ClipCellStateTest, BoardsComeWithTheDetailOnlyManualInTheOrganizationsOrder)
{
    // The detail below names the boards as 3, 2, 1, yet "Work" comes before "Travel": the detail
    // decides which boards belong to the clip, this list decides their order, and the smart board
    // is dropped although the detail names it.
    app->organization->pinboards.set(
        {namedBoard(1, "Work"), namedBoard(2, "Smart", SmartRule::kind(ContentKind::link)), namedBoard(3, "Travel")});
    // The organization already knows its boards here, but until the clip's detail is stored the
    // cell cannot tell which are its own and shows none.
    EXPECT_TRUE(state(1).boards.empty());
    ClipDetail detail{.summary = results[0]};
    detail.pinboards = {PinboardID(numberedUUID(3)), PinboardID(numberedUUID(2)), PinboardID(numberedUUID(1))};
    controller->details.store(clip(1), detail);
    std::vector<std::string> names;
    for (const Pinboard& shown : state(1).boards)
        names.push_back(shown.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Work", "Travel"}));
    EXPECT_EQ(state(1).detail, detail);
}

TEST_F(ClipCellStateTest, BestMatchDestinationEdgeQueryAndArrival)
{
    // The snippet has the number 1 as well, and must not be taken for clip 1.
    panel().bestMatch.set(BestMatch{SnippetID(numberedUUID(1))});
    EXPECT_FALSE(state(1).isBest) << "a snippet best match";
    panel().bestMatch.set(BestMatch{clip(1)});
    EXPECT_TRUE(state(1).isBest);
    EXPECT_FALSE(state(2).isBest);

    panel().pasteTarget.set(std::nullopt);
    EXPECT_EQ(state(1).destinationName, std::nullopt) << "no target: copy";
    panel().pasteTarget.set(AppIdentity{"org.gnome.TextEditor", "Text Editor"});
    EXPECT_EQ(state(1).destinationName, "Text Editor");
    panel().isSecureInputActive.set(true);
    EXPECT_EQ(state(1).destinationName, std::nullopt) << "secure input";
    // Reset before the paste mode changes, so that the missing name below is due to copy-only and
    // not to secure input. The paste target stays set throughout.
    panel().isSecureInputActive.set(false);
    app->preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    EXPECT_EQ(state(1).destinationName, std::nullopt) << "copy only";

    EXPECT_EQ(state(1).hoverLift, -2.0);
    // Docking at the top keeps the size of the lift and turns its sign.
    controller->dockedEdge.set(DockedEdge::top);
    EXPECT_EQ(state(1).hoverLift, 2.0);

    // The text mixes a filter with typed words and uneven spaces. The cell is compared with the
    // controller's own typedText, so the test checks that the two agree and leaves the splitting
    // itself to queryChips().
    panel().setQueryText("type:link  menu ");
    EXPECT_EQ(state(1).query, controller->queryChips().typedText);
    controller->arrivals.set({clip(2)});
    controller->renaming.set(clip(2));
    EXPECT_TRUE(state(2).arrived);
    EXPECT_TRUE(state(2).isRenaming);
    EXPECT_FALSE(state(1).arrived);
}

} // namespace
} // namespace tavlo::testing
