// The panel's own status line, Escape peeling one layer at a time, the size steps, saving the
// search as a smart pinboard and showing a clip in History.
#include "PanelCommandTesting.h"

#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// Runs panel commands over three clips and checks the state they leave: the timed status line, the
// layers Escape closes, the size preferences, saved searches and the jump to History. Commands go
// through perform(), and their effects are read from the controller, the panel model, the
// preferences or the organization model. Status timing uses virtual time. Setup order matters in
// several tests, since commands act on the layout, scope, focus and open layers of that moment.
class PanelStatusCommandTest : public PanelCommandTest {
protected:
    PanelStatusCommandTest() { openOver(numberedClips(3)); }
};

TEST_F(PanelStatusCommandTest, EachStatusGetsItsOwnTwoSeconds)
{
    const PanelStatus first{PanelStatus::Deleted{1}};
    const PanelStatus second{PanelStatus::KeepsRunning{}};
    controller->showStatus(first);
    // The first status is due to clear at 2 s and the second, shown at 1 s, at 3 s. The check at 2
    // s catches a clearing that does not ask whose turn it is.
    advance(Duration::seconds(1));
    controller->showStatus(second);
    advance(Duration::seconds(1));
    EXPECT_EQ(controller->localStatus.get(), second) << "the first one's clearing does not clear the second";
    advance(Duration::seconds(1));
    EXPECT_FALSE(controller->localStatus.get());

    controller->showStatus(first);
    advance(Duration::milliseconds(1500));
    // The same value is shown twice, so comparing values cannot tell an old clearing from the
    // current one. At 3 s the first clearing, due at 2 s, is long past, and the status must last
    // until 1.5 + 2 = 3.5 s.
    controller->showStatus(first);
    advance(Duration::milliseconds(1500));
    EXPECT_EQ(controller->localStatus.get(), first) << "shown again, it stays 2 s from the second call";
    advance(Duration::milliseconds(500));
    EXPECT_FALSE(controller->localStatus.get());
}

TEST_F(PanelStatusCommandTest, EscapePeelsTheTopmostLayerOnly)
{
    // Opens six layers at once. They must close in this order: shortcut editor, sheet, pending
    // delete, overlay, selection, query text.
    panel().queryText.set("inv");
    panel().focusClip(clip(1));
    panel().toggleSelection(clip(2));
    controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::tags));
    controller->pendingLockedDelete.set(std::vector<ClipID>{clip(1)});
    controller->organization->sheet.set(OrganizationUIState::EraseHistory{});
    controller->organization->shortcutEditor.set(PinboardID(numberedUUID(0x7001)));

    // The peel command itself: as a key, Escape reaches an open overlay's own layer first.
    const auto escape = [&] { perform(PanelCommand::Case::peel); };
    escape();
    EXPECT_FALSE(controller->organization->shortcutEditor.get());
    EXPECT_TRUE(controller->organization->sheet.get());
    escape();
    EXPECT_FALSE(controller->organization->sheet.get());
    EXPECT_TRUE(controller->pendingLockedDelete.get());
    escape();
    EXPECT_FALSE(controller->pendingLockedDelete.get()) << "the confirmation is cancelled, nothing deleted";
    // No clip is hidden, which a deletion that went ahead would have caused.
    EXPECT_TRUE(panel().hiddenIDs().empty());
    EXPECT_TRUE(panel().overlay.get());
    // The focus is taken away first so that finding it set afterwards proves the closing overlay
    // gave it back; the same is done before the query is cleared.
    controller->queryFocused.set(false);
    escape();
    EXPECT_FALSE(panel().overlay.get());
    EXPECT_TRUE(controller->queryFocused.get());
    escape();
    EXPECT_TRUE(panel().selection.get().empty());
    EXPECT_EQ(panel().queryText.get(), "inv");
    controller->queryFocused.set(false);
    escape();
    EXPECT_EQ(panel().queryText.get(), "");
    EXPECT_TRUE(controller->queryFocused.get()) << "the cleared query keeps the focus";
}

TEST_F(PanelStatusCommandTest, SizeStepsStopAtEitherEnd)
{
    struct Case {
        PanelLayout layout;
        bool larger;
        ShelfDensity density;
        PaletteSize size;
        ShelfDensity densityAfter;
        PaletteSize sizeAfter;
    };
    // The layout picks which preference a step changes: shelf density for the shelf, palette size
    // for the palette. From comfortable, larger gives gallery, and at gallery it stays there. The
    // other preference must come out as it went in.
    const Case cases[] = {
        {PanelLayout::shelf, true, ShelfDensity::comfortable, PaletteSize::regular, ShelfDensity::gallery, PaletteSize::regular},
        {PanelLayout::shelf, true, ShelfDensity::gallery, PaletteSize::regular, ShelfDensity::gallery, PaletteSize::regular},
        {PanelLayout::shelf, false, ShelfDensity::compact, PaletteSize::regular, ShelfDensity::compact, PaletteSize::regular},
        {PanelLayout::palette, false, ShelfDensity::comfortable, PaletteSize::regular, ShelfDensity::comfortable, PaletteSize::compact},
        {PanelLayout::palette, false, ShelfDensity::comfortable, PaletteSize::compact, ShelfDensity::comfortable, PaletteSize::compact},
        {PanelLayout::palette, true, ShelfDensity::comfortable, PaletteSize::large, ShelfDensity::comfortable, PaletteSize::large},
    };
    for (const Case& item : cases) {
        // The loop variable is a reference into the array, so the pointer difference is the row's
        // index; a copy would break this.
        SCOPED_TRACE(::testing::Message() << "case " << (&item - cases));
        controller->app->panel->sessionLayout.set(item.layout);
        app->preferences->shelfDensity.set(item.density);
        app->preferences->paletteSize.set(item.size);
        perform(item.larger ? PanelCommand::Case::larger : PanelCommand::Case::smaller);
        EXPECT_EQ(app->preferences->shelfDensity.get(), item.densityAfter);
        EXPECT_EQ(app->preferences->paletteSize.get(), item.sizeAfter);
    }
}

TEST_F(PanelStatusCommandTest, ASavedSearchIsNamedByItsChipsAndTypedText)
{
    // Keeps just the boards with a rule, so ordinary pinboards cannot affect the names or the
    // count.
    const auto savedNames = [&] {
        std::vector<std::string> names;
        for (const Pinboard& board : app->organization->pinboards.get())
            if (board.rule)
                names.push_back(board.name);
        return names;
    };
    // Chips are named by their labels: the kind's name and the application's display name.
    ClipSummary fromSafari = summary(1, "logo");
    // The filter token carries only the application's identifier; this listed clip pairs it with
    // the display name that the saved name uses.
    fromSafari.sourceApp = AppIdentity{.bundleID = "org.webkit.Safari", .displayName = "Safari"};
    panel().results.set({fromSafari});
    panel().queryText.set("Images Safari logo");
    // Each range is a start and an end offset in the query text, the end excluded: Images is 0 to
    // 6, Safari 7 to 13, logo 14 to 18. The two filters' labels come first in the saved name, then
    // a colon and the typed text.
    panel().tokens.set({QueryToken::filter(SearchFilter::kinds({ContentKind::image}), {0, 6}),
                        QueryToken::filter(SearchFilter::apps({"org.webkit.Safari"}), {7, 13}), QueryToken::text("logo", {14, 18})});
    perform(PanelCommand::Case::saveSmartPinboard);
    EXPECT_EQ(savedNames(), std::vector<std::string>{"Image Safari: logo"});

    panel().setPanelScope(PanelScope::snippets());
    main.runUntilIdle();
    perform(PanelCommand::Case::saveSmartPinboard);
    // The count stays at the one board saved above, although the scope changed and the command ran
    // again.
    EXPECT_EQ(savedNames().size(), 1u) << "nothing is saved from the Snippets scope";
}

TEST_F(PanelStatusCommandTest, ShowInHistoryClearsTheQueryAndKeepsTheClip)
{
    perform(PanelCommand::Case::showInHistory);
    panel().setPanelScope(PanelScope::pinned());
    panel().queryText.set("clip");
    main.runUntilIdle();
    // The results are set after the queued work of the scope change has run, so clip 2 is listed
    // when it takes the focus.
    panel().results.set(numberedClips(3));
    panel().focusClip(clip(2));
    // Starts from the Pinned scope with a query, so both have to change while the focus stays on
    // clip 2.
    perform(PanelCommand::Case::showInHistory);
    EXPECT_EQ(panel().queryText.get(), "");
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
    EXPECT_EQ(panel().focused.get(), clip(2));
}

} // namespace
} // namespace tavlo::testing
