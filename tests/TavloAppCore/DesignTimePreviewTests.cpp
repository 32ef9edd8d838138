// The design-time root, panel and peek models of every preview scenario: built without a single
// service, they show the scenario's state, are linked as at launch, and act on the sample data.
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::sample;

// Keeps the order of the clips, so comparing two results checks their sequence as well as their
// members.
std::vector<ClipID> idsOf(const std::vector<ClipSummary>& clips)
{
    std::vector<ClipID> ids;
    for (const ClipSummary& clip : clips)
        ids.push_back(clip.id);
    return ids;
}

// Builds previews on the fixture's main executor and virtual clock, so work that a preview
// scheduled would land where the test can count it.
class DesignTimePreviewTest : public testing::AppCoreTest {
protected:
    std::shared_ptr<AppModel> preview(PreviewScenario scenario)
    {
        return AppModel::preview(scenario, AppModel::Runtime{main, clock, main});
    }
};

TEST_F(DesignTimePreviewTest, EveryScenarioShowsItsSampleDataLinkedAsAtLaunch)
{
    // Two independent reads of one scenario are compared: the sample data itself and the models
    // built from it. A new field in the sample data needs its own line here, because nothing else
    // ties it to the model that shows it.
    for (const PreviewScenario scenario : allPreviewScenarios) {
        SCOPED_TRACE(rawValue(scenario));
        const PreviewData data = PreviewData::of(scenario);
        const std::shared_ptr<AppModel> app = preview(scenario);
        const PanelModel& panel = *app->panel;

        EXPECT_EQ(idsOf(panel.results.get()), idsOf(data.clips));
        EXPECT_EQ(panel.pasteTarget.get(), data.pasteTarget);
        EXPECT_EQ(panel.oneTimeCode.get().has_value(), data.oneTimeCode.has_value());
        // The panel counts as open only in a scenario whose peek strip is active; in the others it
        // is built but not visible.
        EXPECT_EQ(panel.phase.get() == PanelModel::Phase::visible, data.peekActive);
        EXPECT_EQ(panel.ghost.get().has_value(), data.ghost.has_value());
        EXPECT_EQ(panel.filterCounts.get().has_value(), data.filterCounts.has_value());
        EXPECT_EQ(panel.isLimitedToRecent.get(), data.isLimitedToRecent);

        const std::vector<ClipSummary> tiles = app->peek->tiles.get();
        EXPECT_LE(tiles.size(), 9u);
        // The strip holds at most nine tiles and leaves out clips of any sensitivity, even where
        // the panel's results list them.
        EXPECT_TRUE(std::ranges::all_of(tiles, [](const ClipSummary& tile) { return tile.sensitivity == Sensitivity::none; }));
        // The highlight is an index: the second tile when there are at least two, otherwise 0,
        // which is also the value for an empty strip.
        EXPECT_EQ(app->peek->highlighted.get(), tiles.size() >= 2 ? 1 : 0);
        EXPECT_EQ(app->peek->isActive.get(), data.peekActive);

        EXPECT_EQ(app->preferences->pasteMode.get() == PasteRequest::Mode::copyOnly, data.copyOnly);
        EXPECT_EQ(app->preferences->appLockEnabled.get(), data.appLocked);
        EXPECT_EQ(app->appLock->isLocked.get(), data.appLocked);
        // Onboarding counts as finished exactly when the scenario names no step to show.
        EXPECT_EQ(app->onboarding->isFinished.get(), !data.onboardingStep.has_value());

        // The models refer to each other weakly, and the application model holds them. Comparing
        // pointers shows that each link leads to the application's own instance and not to an
        // equal one built separately.
        EXPECT_EQ(panel.organizationModel.lock(), app->organization);
        EXPECT_EQ(panel.snippetsModel.lock(), app->snippets);
        EXPECT_EQ(panel.permissions.lock(), app->permissions);
        EXPECT_EQ(panel.queueModel.lock(), app->queue);
        EXPECT_EQ(panel.appLock.lock(), app->appLock);
        EXPECT_EQ(app->peek->panel.lock(), app->panel);
        EXPECT_EQ(app->snippets->panel.lock(), app->panel);
        EXPECT_EQ(app->onboarding->panel.lock(), app->panel);
        EXPECT_NE(app->hotkeys, nullptr);
    }
    EXPECT_EQ(main.runUntilIdle(), 0u) << "a preview starts no task";
}

TEST_F(DesignTimePreviewTest, ScenariosShowTheirOwnFocusTilesAndSelection)
{
    struct Case {
        PreviewScenario scenario;
        // Empty when the scenario has no clip to focus.
        std::optional<ClipID> focused;
        std::size_t tiles;
        std::vector<ClipID> selectionOrder;
    };
    const std::vector<Case> cases{
        {PreviewScenario::typical, sample(1), 9, {}},
        {PreviewScenario::empty, std::nullopt, 0, {}},
        {PreviewScenario::sensitive, sample(90), 9, {}},
        {PreviewScenario::multiSelection, sample(7), 9, {sample(5), sample(2), sample(7)}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(rawValue(each.scenario));
        const auto panel = PanelModel::preview(each.scenario, main, clock);
        const auto peek = PeekModel::preview(each.scenario);
        EXPECT_EQ(panel->focused.get(), each.focused);
        EXPECT_EQ(panel->selectionOrder.get(), each.selectionOrder);
        // The same picks are kept twice: as a set for membership and as a list for the order in
        // which they were made, here 5, 2, 7 with the last one focused.
        EXPECT_EQ(panel->selection.get(), std::unordered_set<ClipID>(each.selectionOrder.begin(), each.selectionOrder.end()));
        EXPECT_EQ(peek->tiles.get().size(), each.tiles);
        const std::vector<ClipID> tileIDs = idsOf(peek->tiles.get());
        // Clip 90 has the focus in the sensitive scenario and still appears in no strip.
        EXPECT_EQ(std::ranges::find(tileIDs, sample(90)), tileIDs.end());
        // A shape resolution exists only for a focused clip. Before a pick it is the original
        // shape for the global reason, and the empty scenario has none at all.
        if (const std::optional<ClipSummary> focused = panel->focusedSummary()) {
            EXPECT_EQ(panel->availableShapes.get(), PanelModelShapes::builtIn(focused->kind));
            EXPECT_EQ(panel->shapeResolution.get(),
                      (ShapeResolution{PasteShape::original, ShapeResolution::Reason::global(), std::nullopt}));
        } else {
            EXPECT_FALSE(panel->shapeResolution.get().has_value());
        }
    }
}

TEST_F(DesignTimePreviewTest, APreviewSearchesPicksShapesAndEndsPeekOnLock)
{
    const std::shared_ptr<AppModel> app = preview(PreviewScenario::peek);
    PanelModel& panel = *app->panel;

    // The search ignores case, since the clip's text says "Thursday", and its results are there as
    // soon as the call returns, without running main.
    panel.setQueryText("thursday");
    EXPECT_EQ(idsOf(panel.results.get()), std::vector{sample(2)});
    ASSERT_EQ(panel.focused.get(), sample(2));

    // One step forward from the original shape reaches the code block for this clip, and the
    // reason changes from global to chosen.
    run(panel.shapes().next(true));
    EXPECT_EQ(panel.shapeResolution.get(), (ShapeResolution{PasteShape::codeBlock, ShapeResolution::Reason::chosen(), std::nullopt}));
    EXPECT_EQ(run(panel.renderShape(sample(2), PasteShape::codeBlock)), "```\nMeeting moved to Thursday at 3 pm, room 4B.\n```");
    // The outcome comes from the sample data, so the action reports a paste although no paste
    // service exists.
    EXPECT_EQ(run(panel.perform(ClipAction::paste(), std::vector{sample(2)})), ActionResult::pasted(panel.previewData->pasteOutcome));

    // Locking must end the peek strip and hide the panel together, or clips would stay on screen
    // behind the lock.
    app->appLock->lock();
    EXPECT_FALSE(app->peek->isActive.get());
    EXPECT_EQ(panel.phase.get(), PanelModel::Phase::hidden);
    EXPECT_EQ(panel.shapeResolution.get(), (ShapeResolution{PasteShape::original, ShapeResolution::Reason::global(), std::nullopt}))
        << "closing drops the pick";
}

} // namespace
} // namespace tavlo
