/*
 * Checks where the panel would paste and how the keyboard moves through it. The first tests feed
 * the model a front application, a secure-input flag, a permission and a paste mode, and read back
 * the destination, the target and the target's window class. The later ones attach a preview
 * organization model, step through scopes and peel back open layers with Escape. Profile and
 * window-class work is queued on the main executor, so the tests drain it before they read those
 * results.
 */
#include "DomainFakes/SampleApps.h"
#include "PanelModelTesting.h"

#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloSupport/TavloPaths.h"

namespace tavlo::testing {
namespace {

using testing::apps::editor;
const AppIdentity gnomeTerminal{"org.gnome.Terminal", "Terminal"};
// Built from the program's own bundle identifier, the value by which the model is expected to tell
// its own windows from other targets.
const AppIdentity self{std::string(TavloPaths::bundleIdentifier), "Tavlo"};

// The number gives both the ID and the name, so pinboard 2 is "board 2". A smart board differs
// from a manual one just by carrying a rule.
Pinboard pinboard(std::uint32_t number, double sortOrder, bool smart)
{
    return Pinboard{PinboardID(numberedUUID(number)),
                    "board " + std::to_string(number),
                    std::nullopt,
                    std::nullopt,
                    sortOrder,
                    smart ? std::optional<SmartRule>(SmartRule::pinned()) : std::nullopt,
                    PinboardSort::manual};
}

// The rows fix the precedence. A missing target gives copy. Tavlo as its own target heeds the
// paste mode but neither secure input nor the permission. For another application secure input
// wins over copy-only, so the editor with secure input in copy-only mode gives secureInput, while
// a missing permission gives the same copyOnly as the mode does.
TEST_F(PanelModelTest, DestinationFollowsTargetSecureInputPermissionAndMode)
{
    using Case = PanelDestination::Case;
    struct Row {
        const char* name;
        std::optional<AppIdentity> target;
        bool secureInput;
        bool xtest;
        PasteRequest::Mode mode;
        Case expected;
    };
    const std::vector<Row> rows{
        {"no target", std::nullopt, false, true, PasteRequest::Mode::direct, Case::copy},
        {"another application", editor, false, true, PasteRequest::Mode::direct, Case::paste},
        {"itself despite secure input and no XTEST", self, true, false, PasteRequest::Mode::direct, Case::paste},
        {"itself in copy-only mode", self, false, true, PasteRequest::Mode::copyOnly, Case::copyOnly},
        {"secure input", editor, true, true, PasteRequest::Mode::direct, Case::secureInput},
        {"secure input in copy-only mode", editor, true, true, PasteRequest::Mode::copyOnly, Case::secureInput},
        {"no XTEST", editor, false, false, PasteRequest::Mode::direct, Case::copyOnly},
        {"copy-only mode", editor, false, true, PasteRequest::Mode::copyOnly, Case::copyOnly},
    };
    auto model = makeModel({});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's permission goes in when the CopyOnly is made, so a new one is built for the
        // row; the local keeps it alive until the checks are done.
        const auto copyOnly =
            std::make_shared<CopyOnly>(preferences.get(), PermissionsModel::preview(PermissionStatus{row.xtest, row.xtest, {}}));
        model->copyOnly = copyOnly;
        preferences->pasteMode.set(row.mode);
        model->pasteTarget.set(row.target);
        model->isSecureInputActive.set(row.secureInput);
        EXPECT_EQ(model->destination(), (PanelDestination{row.expected, row.target}));
        // An empty target compares unequal to self, so a missing target counts as not being Tavlo.
        EXPECT_EQ(model->targetIsSelf(), row.target == self);
    }
    model->copyOnly.reset();
    model->pasteTarget.set(editor);
    model->isSecureInputActive.set(false);
    preferences->pasteMode.set(PasteRequest::Mode::direct);
    EXPECT_EQ(model->destination(), (PanelDestination{Case::paste, editor})) << "no copy-only value: no rule";
}

TEST_F(PanelModelTest, TheFrontApplicationIsFollowedOnlyWhileVisibleAndNeverItself)
{
    auto model = makeModel(recentClips(1), editor);
    model->frontmostChanged(gnomeTerminal);
    EXPECT_EQ(model->pasteTarget.get(), editor) << "hidden: only remembered";
    EXPECT_EQ(model->currentFrontmost(), gnomeTerminal);

    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    main.runUntilIdle();
    EXPECT_EQ(model->pasteTarget.get(), gnomeTerminal);
    // Opening looked up the terminal's profile once; neither making the model nor the change seen
    // while hidden added a lookup.
    EXPECT_EQ(profiles->profileLookups(), 1);

    // Tavlo's own window in front must not replace the remembered application, or the open panel
    // would become its own paste target.
    model->frontmostChanged(self);
    EXPECT_EQ(model->currentFrontmost(), gnomeTerminal);
    model->frontmostChanged(editor);
    main.runUntilIdle();
    EXPECT_EQ(model->pasteTarget.get(), editor);
    EXPECT_EQ(profiles->profileLookups(), 2) << "the new target's profile is loaded";
    // The target is already the editor, so no further lookup follows and the count stays at 2.
    model->frontmostChanged(editor);
    main.runUntilIdle();
    EXPECT_EQ(profiles->profileLookups(), 2);

    model->frontmostChanged(std::nullopt);
    main.runUntilIdle();
    EXPECT_EQ(model->pasteTarget.get(), editor) << "a window nobody can name keeps the target of a visible panel";
    EXPECT_EQ(profiles->profileLookups(), 2);
}

// The front application's window class is read as it comes to the front, while its window is the
// active one, and travels with it to the paste target; this program coming forward reads nothing.
TEST_F(PanelModelTest, ThePasteTargetCarriesTheClassOfItsWindow)
{
    const WindowClass terminalWindow{"gnome-terminal-server", "Gnome-terminal"};
    const WindowClass editorWindow{"gnome-text-editor", "Gnome-text-editor"};
    auto model = makeModel(recentClips(1), editor);
    EXPECT_EQ(model->pasteTargetWindowClass.get(), std::nullopt) << "nothing was read yet";

    // The fake's answer is set before the change is reported, because the report is what makes the
    // model read the class.
    frontmostTracker->setWindowClass(terminalWindow);
    model->frontmostChanged(gnomeTerminal);
    main.runUntilIdle();
    EXPECT_EQ(model->pasteTargetWindowClass.get(), std::nullopt) << "hidden: the target stays the editor";
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    main.runUntilIdle();
    EXPECT_EQ(model->pasteTargetWindowClass.get(), terminalWindow);

    frontmostTracker->setWindowClass(WindowClass{"tavlo", "Tavlo"});
    model->frontmostChanged(self);
    main.runUntilIdle();
    EXPECT_EQ(model->pasteTargetWindowClass.get(), terminalWindow) << "the panel's own window is never read";

    frontmostTracker->setWindowClass(editorWindow);
    model->frontmostChanged(editor);
    main.runUntilIdle();
    EXPECT_EQ(model->pasteTarget.get(), editor);
    EXPECT_EQ(model->pasteTargetWindowClass.get(), editorWindow) << "followed while visible";
}

// A panel with three recent clips and two pinboards, for tests that step or peel through its
// state.
class PanelScopeStepTest : public PanelModelTest {
protected:
    void SetUp() override
    {
        model = makeModel(recentClips(3));
        // A smart pinboard sorted before a manual one still comes after it.
        organization = OrganizationModel::preview({pinboard(1, 1, true), pinboard(2, 2, false)}, {}, main);
        model->organizationModel = organization;
    }
    void TearDown() override
    {
        // The model goes before the base class drains the executor, as that drain expects the
        // models to be gone already.
        model.reset();
        PanelModelTest::TearDown();
    }

    std::shared_ptr<PanelModel> model;
    // Hides the base fixture's organization store of the same name: code here sees this model,
    // while services() in the base class still hands out the fake store.
    std::shared_ptr<OrganizationModel> organization;
};

TEST_F(PanelScopeStepTest, ScopesStepInBarOrderAndWrapAround)
{
    const PanelScope manual = PanelScope::pinboard(PinboardID(numberedUUID(2)));
    const PanelScope smart = PanelScope::pinboard(PinboardID(numberedUUID(1)));
    // Positions count from 1: history, pinned and snippets, then the manual board 2 and the smart
    // board 1, although board 1 has the lower sort order.
    EXPECT_EQ(model->scopeOrder(),
              (std::vector<PanelScope>{PanelScope::history(), PanelScope::pinned(), PanelScope::snippets(), manual, smart}));
    // The model starts on history, the first scope, so a step back wraps to the last one, the
    // smart board, and a step forward wraps to history again.
    model->cycleScope(false);
    EXPECT_EQ(model->panelScope.get(), smart);
    model->cycleScope(true);
    EXPECT_EQ(model->panelScope.get(), PanelScope::history());
    model->cycleScope(true);
    EXPECT_EQ(model->panelScope.get(), PanelScope::pinned());

    // With five scopes, 0, -1 and 6 lie outside 1 to 5, so the current scope stays where it was.
    for (const std::int64_t ignored : {0, -1, 6}) {
        model->jumpToScope(ignored);
        EXPECT_EQ(model->panelScope.get(), PanelScope::pinned()) << ignored;
    }
    model->jumpToScope(4);
    EXPECT_EQ(model->panelScope.get(), manual);
    EXPECT_EQ(model->currentPinboard(manual)->name, "board 2");
    EXPECT_EQ(model->currentPinboard(PanelScope::pinned()), std::nullopt);

    // Without an organization model just the three fixed scopes remain, and board 2 has no place
    // in the order. With no position to step from, it yields history in both directions rather
    // than a neighbour.
    model->organizationModel.reset();
    EXPECT_EQ(model->scopeOrder().size(), 3u);
    for (const bool forward : {true, false}) {
        model->setPanelScope(manual);
        model->cycleScope(forward);
        EXPECT_EQ(model->panelScope.get(), PanelScope::history()) << "a deleted pinboard lands on history";
    }
}

TEST_F(PanelScopeStepTest, EscapePeelsOneLayerAtATime)
{
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->setQueryText("clip");
    model->setSelection({clip(1)});
    // The lift lists clip 3 before clip 1. Closing it moves the focus to clip 3, although clip 1
    // is focused just before the first peel.
    model->openLift(PanelLift{PanelLift::Case::merge, std::vector<ClipID>{clip(3), clip(1)}});
    model->setOverlay(PanelOverlay::of(PanelOverlay::Case::filterTray));
    model->setFocused(clip(1));

    using Peel = PanelModel::PeelResult;
    // Four layers are open. They come off as overlay, lift, selection and query text, one for each
    // call, and the panel itself closes when none is left.
    EXPECT_EQ(model->peel(), Peel::overlay);
    EXPECT_TRUE(model->lift.get().has_value());
    EXPECT_EQ(model->peel(), Peel::lift);
    EXPECT_EQ(model->focused.get(), clip(3)) << "the lift's first clip";
    EXPECT_EQ(model->peel(), Peel::selection);
    EXPECT_EQ(model->queryText.get(), "clip");
    EXPECT_EQ(model->peel(), Peel::query);
    EXPECT_EQ(model->queryText.get(), "");

    // With keep-open set and nothing left to peel, Escape reports nothing and the panel stays
    // visible; once it is cleared, the same call closes the panel.
    model->setKeepOpen(true);
    EXPECT_EQ(model->peel(), Peel::nothing);
    EXPECT_EQ(model->phase.get(), PanelModel::Phase::visible);
    model->setKeepOpen(false);
    EXPECT_EQ(model->peel(), Peel::closed);
    EXPECT_EQ(model->phase.get(), PanelModel::Phase::hidden);
    // The shell was told to hide once, so none of the earlier peels reached it.
    EXPECT_EQ(shell->hidden, (std::vector<PanelCloseReason>{PanelCloseReason::escape}));
}

} // namespace
} // namespace tavlo::testing
