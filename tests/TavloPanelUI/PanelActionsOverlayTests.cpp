// The Actions overlay over a working panel model: its rows in both forms, what running a row does
// to the overlay and to the recent actions, the context menu of a multi-selection, and rows reached
// by index.
#include "PanelViewsTesting.h"

#include "TavloAppCore/ProfilesModel.h"
#include "TavloDomain/TransformChain.h"
#include "TavloPanelUI/Overlays/ActionCatalog.h"
#include "TavloPanelUI/Overlays/PanelActionItem.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo::testing {
namespace {

// Opens the panel over three clips, the third of them sensitive, with one chain and two
// transforms, and selects clip 1. Each test starts from that state.
class PanelActionsOverlayTest : public PanelViewsTest {
protected:
    PanelActionsOverlayTest()
    {
        std::vector<ClipSummary> recent = numberedClips(3);
        // Index 2 is clip 3, the clip the tests select when they need a sensitive one.
        recent[2].sensitivity = Sensitivity::sensitive;
        openOver(recent);
        app->profiles->chains.set({TransformChain{TransformChainID(numberedUUID(90)), "Tidy", {TransformID{"trimWhitespace"}}}});
        // The order here is the order the overlay is expected to list them in.
        app->profiles->catalog.set(
            {TransformDescriptor{TransformID{"uppercase"}, "Case", true}, TransformDescriptor{TransformID{"lowercase"}, "Case", true}});
        select({clip(1)});
    }

    // Replaces the selection and runs the scheduled work, so that the next list is built for the
    // new clips.
    void select(std::unordered_set<ClipID> clips)
    {
        panel().setSelection(std::move(clips));
        main.runUntilIdle();
    }

    void open(bool transformsOnly) { perform(transformsOnly ? PanelCommand::Case::transforms : PanelCommand::Case::actions); }

    std::vector<std::string> ids()
    {
        std::vector<std::string> listed;
        for (const PanelActionItem& item : controller->actionOverlayItems(english))
            listed.push_back(item.id);
        return listed;
    }

    // Built from the same number 90 as the chain set in the constructor; the two have to change
    // together.
    const std::string chainID = "chain-" + numberedUUID(90).uuidString();
    // The context menu is asked with a summary, not an id, so this one must carry the same mark as
    // the third clip in the model.
    ClipSummary sensitive = [] {
        ClipSummary made = summary(3, "clip 3");
        made.sensitivity = Sensitivity::sensitive;
        return made;
    }();
};

TEST_F(PanelActionsOverlayTest, ChainsFollowTheCatalogueOrLeadTheTransformsAndNeverReachASensitiveClip)
{
    open(false);
    std::vector<std::string> full = ids();
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.back(), chainID) << "chains after the catalogue's items";
    EXPECT_EQ(std::ranges::count(full, "paste"), 1);

    open(true);
    // The same chain that closed the full list now comes first, ahead of both transforms.
    EXPECT_EQ(ids(), (std::vector<std::string>{chainID, "transform-uppercase", "transform-lowercase"}));

    // The overlay stays open while the selection changes: the rows are worked out from the current
    // selection on each request, and the chain disappears.
    select({clip(3)});
    EXPECT_EQ(ids(), (std::vector<std::string>{"transform-uppercase", "transform-lowercase"}));
    open(false);
    full = ids();
    EXPECT_EQ(std::ranges::count(full, chainID), 0);
    EXPECT_EQ(std::ranges::count(full, "holdReveal"), 0) << "the hint the context menu shows is no row";
    bool menuHasHint = false;
    // actionItems returns sections, so the hint is searched for in each one and a single hit is
    // enough.
    for (const auto& section : controller->actionItems(sensitive, english))
        menuHasHint = menuHasHint || std::ranges::count(section, "holdReveal", &PanelActionItem::id) > 0;
    EXPECT_TRUE(menuHasHint);
}

TEST_F(PanelActionsOverlayTest, TheFilterRanksPrefixesThenWordsThenScatteredLettersAndMostUsedFirst)
{
    open(false);
    controller->overlayFilter.set("copy");
    const std::vector<PanelActionItem> copies = controller->actionOverlayItems(english);
    ASSERT_GE(copies.size(), 2u);
    EXPECT_EQ(copies.front().id, "copy") << "a title that starts with the filter leads";
    EXPECT_EQ(copies[1].id, "copyLink");

    // No title matches these letters. Return is still consumed, but the overlay stays open and
    // nothing is recorded.
    controller->overlayFilter.set("zzqx");
    EXPECT_TRUE(controller->actionOverlayItems(english).empty());
    EXPECT_TRUE(press(pressed(Key(KeyCase::returnKey), noModifier)));
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::actions(false)) << "Return over no rows does nothing";
    EXPECT_TRUE(app->preferences->recentActions.get().empty());

    controller->overlayFilter.set("");
    // With an empty filter, use alone decides: "info" occurs three times and "rename" twice, so
    // they take the first two rows. Repeated entries are what is counted, so the stored list must
    // keep its duplicates.
    app->preferences->recentActions.set({"info", "rename", "info", "rename", "info"});
    const std::vector<std::string> ranked = ids();
    ASSERT_GE(ranked.size(), 2u);
    EXPECT_EQ(ranked[0], "info") << "used three times";
    EXPECT_EQ(ranked[1], "rename") << "used twice";
}

TEST_F(PanelActionsOverlayTest, RunningARowClosesTheOverlayFirstAndRecordsEveryRunUpToAHundred)
{
    open(false);
    controller->overlayFilter.set("add to pin");
    const std::vector<PanelActionItem> items = controller->actionOverlayItems(english);
    ASSERT_FALSE(items.empty());
    ASSERT_EQ(items.front().id, "addToPinboard");
    // Cleared beforehand, so that finding it true afterwards shows that running the row gave the
    // focus back to the query.
    controller->queryFocused.set(false);
    controller->activateOverlayRow(0, true);
    main.runUntilIdle();
    // The row's command opens an overlay of its own. Had the Actions overlay been closed after the
    // command, it would have taken the new one with it.
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::addToPinboard))
        << "the overlay closed before the command opened the next one";
    EXPECT_EQ(controller->overlayFilter.get(), "");
    EXPECT_TRUE(controller->queryFocused.get());

    // The context menu leaves another overlay open.
    controller->run(items.front());
    main.runUntilIdle();
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::addToPinboard));
    // Running the same action twice leaves two entries, which the ranking by use depends on.
    EXPECT_EQ(app->preferences->recentActions.get(), (std::vector<std::string>{"addToPinboard", "addToPinboard"}));

    controller->run(PanelActionItem{.id = "hint", .title = "Hint", .run = PanelActionItem::DisabledHint{}});
    EXPECT_EQ(app->preferences->recentActions.get().size(), 2u) << "a hint runs nothing and records nothing";

    // With the 2 runs already recorded, 105 more make 107, seven over the limit. The newest entry
    // stands first, so n104 leads. The id of the item is what is recorded, not the lock action it
    // runs.
    for (int run = 0; run < 105; ++run)
        controller->run(PanelActionItem{.id = "n" + std::to_string(run), .title = "N", .run = ClipActionRef::lock});
    main.runUntilIdle();
    const std::vector<std::string> recent = app->preferences->recentActions.get();
    ASSERT_EQ(recent.size(), 100u);
    EXPECT_EQ(recent.front(), "n104");
}

TEST_F(PanelActionsOverlayTest, AMultiSelectionsMenuListsTheSelectionInResultOrder)
{
    // The selection is an unordered set, so writing clip 2 first says nothing about the order in
    // the menu.
    select({clip(2), clip(1)});
    // Clip 2 belongs to a selection of two, so its menu is the one for the whole selection and
    // begins with "pasteAll".
    const auto selected = controller->actionItems(summary(2, "clip 2"), english);
    EXPECT_EQ(selected, controller->selectionActionSections(english));
    EXPECT_EQ(selected.front().front().id, "pasteAll");
    EXPECT_NE(controller->actionItems(summary(3, "clip 3"), english), selected) << "an unselected clip shows its own";

    select({clip(1)});
    EXPECT_EQ(controller->actionItems(summary(1, "clip 1"), english).front().front().id, "paste");

    // Leaves a single clip, so the sections begin with "paste" instead of "pasteAll".
    panel().focusClip(clip(2));
    EXPECT_EQ(controller->selectionActionSections(english).front().front().id, "paste") << "a focused clip alone is the selection";
}

TEST_F(PanelActionsOverlayTest, RowsByIndexOutsideTheListOrInTheSheetOrTrayDoNothing)
{
    open(false);
    // Valid rows run from 0 to count - 1, so count and -1 are the nearest indexes outside on
    // either side.
    const std::int64_t count = controller->overlayRowCount();
    ASSERT_GT(count, 0);
    controller->activateOverlayRow(count, false);
    controller->activateOverlayRow(-1, false);
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::actions(false));

    // Row 0 exists in the shortcut sheet but is not one that runs, while in the tray there is no
    // row 0 at all. The tray has to come last here, because the row count after the loop is read
    // from the overlay left open.
    for (const PanelOverlay::Case overlay : {PanelOverlay::Case::shortcutSheet, PanelOverlay::Case::filterTray}) {
        controller->showOverlay(PanelOverlay::of(overlay));
        controller->activateOverlayRow(0, false);
        EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(overlay));
        EXPECT_TRUE(app->preferences->recentActions.get().empty());
    }
    EXPECT_EQ(controller->overlayRowCount(), 0) << "the tray has no rows";
    controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::shortcutSheet));
    EXPECT_GT(controller->overlayRowCount(), 10);
}

} // namespace
} // namespace tavlo::testing
