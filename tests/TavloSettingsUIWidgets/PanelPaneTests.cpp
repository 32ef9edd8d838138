/*
 * Checks the panel settings page against the preferences behind it, in both directions, along with
 * the static helpers that compute its display options, tile rings and preview sizes. A test first
 * sets the preferences, permissions or screens it needs and then builds the page with panelPage,
 * because the page's opening state is part of what is checked. After that it changes a preference,
 * the shared transparency observable or a control, and expects the page to follow without being
 * rebuilt. The last test reads the text that the preview has laid out.
 */
#include "SettingsWindowTesting.h"
#include "WidgetLookup.h"
#include "SettingsPaneTesting.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TestSupport/PendingTask.h"

#include "TavloAppCore/PermissionsModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/PanelPane.h"
#include "TavloSettingsUI/PanelPanePieces.h"
#include "TavloSettingsUI/ViewButton.h"

#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace tavlo::settingsui {
namespace {

// Builds no page in SetUp: the tests call panelPage themselves once their starting state is in
// place, and own the page they get back.
class PanelPaneTest : public SettingsWindowTest {
protected:
    std::unique_ptr<QWidget> panelPage(SettingsActions actions = {})
    {
        // The context is kept in the fixture as well as handed to the pane, so it lasts beyond
        // this call. Calling panelPage again replaces it.
        context = std::make_shared<SettingsContext>(app, std::move(actions));
        return std::unique_ptr<QWidget>(makePanelPane({context, english, &main}, reduceTransparency));
    }
    // A permissions model over a checker whose answers the test sets.
    void useChecker(PermissionStatus status, bool desktopHasPage)
    {
        checker = std::make_shared<testing::FakePermissionChecker>();
        // The checker and the model are given the same status, so they agree until a test changes
        // the checker.
        checker->setStatus(status);
        if (desktopHasPage)
            checker->setOpenablePanes({PrivacyPane::accessibility});
        // Replaces the application's permissions model, so call this before panelPage, as the test
        // below does. Otherwise the page would have been built while the earlier model was in
        // place.
        app->permissions = PermissionsModel::make(status, {checker, nullptr, nullptr}, main, clock);
    }

    Preferences& preferences() { return *app->preferences; }
    // Pages read this after they are built, and flipping it changes an open page. They are locals
    // of the test bodies, so they are destroyed before it.
    Observable<bool> reduceTransparency{false};
    std::shared_ptr<testing::FakePermissionChecker> checker;
};

TEST_F(PanelPaneTest, ReducedTransparencyForcesTheSolidBackgroundWithoutTouchingTheStoredChoice)
{
    preferences().solidBackground.set(false);
    reduceTransparency.set(true);
    std::unique_ptr<QWidget> page = panelPage();
    QCheckBox* toggle = controlOf<QCheckBox>(*page, "settings.panel.solidBackground");
    auto* forced = page->findChild<QLabel*>("settings.panel.solidBackground.forced");
    ASSERT_NE(forced, nullptr);
    // The check mark shows the background in effect, not the stored choice: it is on here although
    // the preference is false. Disabling the toggle keeps a click from writing that forced value.
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(forced->isVisibleTo(page.get()));
    EXPECT_FALSE(preferences().solidBackground.get());

    // Once the system setting is off, the toggle falls back to the stored false and takes clicks
    // again, and the next click does reach the preference.
    reduceTransparency.set(false);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(forced->isVisibleTo(page.get()));
    toggle->click();
    EXPECT_TRUE(preferences().solidBackground.get());
}

TEST_F(PanelPaneTest, AvoidingTheCursorWaitsForAssistiveTechnologiesAndOffersTheirSettingsWhereTheDesktopHasThem)
{
    struct Case {
        bool desktopHasPage;
        bool openShown;
    };
    for (const Case each : {Case{true, true}, Case{false, false}}) {
        // The first flag is the one that differs from the status set later, when access is
        // granted. With it false the toggle is locked and the note is shown.
        useChecker({false, true, PasteboardAccessState::allowed}, each.desktopHasPage);
        preferences().paletteAvoidsTextCursor.set(true);
        std::unique_ptr<QWidget> page = panelPage();
        main.runUntilIdle();
        QCheckBox* toggle = controlOf<QCheckBox>(*page, "settings.panel.palette.avoidCursor");
        QWidget* note = page->findChild<QWidget*>("settings.panel.palette.avoidCursor.needsAccessibility");
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(toggle->isEnabled());
        EXPECT_TRUE(toggle->isChecked()) << "the stored value still shows";
        EXPECT_TRUE(note->isVisibleTo(page.get()));
        auto* open = note->findChild<QPushButton*>("settings.permissions.openSettings");
        // Where the desktop has no such page the button is not created at all, so the check is for
        // null and not for a hidden button.
        EXPECT_EQ(open != nullptr, each.openShown);
        if (open) {
            open->click();
            main.runUntilIdle();
            // Comparing the whole list also proves that one click opens one page, once.
            EXPECT_EQ(checker->openedPanes(), std::vector<PrivacyPane>{PrivacyPane::accessibility});
        }

        // Granted while the window is open: the note goes, the toggle takes input.
        checker->setStatus({true, true, PasteboardAccessState::allowed});
        // The open page listens to the model, not to the checker, so the new status has to be
        // fetched by a refresh. Running the loop afterwards delivers what the refresh queued.
        testing::runToEnd(main, app->permissions->refresh());
        main.runUntilIdle();
        EXPECT_TRUE(toggle->isEnabled());
        EXPECT_FALSE(note->isVisibleTo(page.get()));
    }
}

TEST_F(PanelPaneTest, TheDisplayPickerListsConnectedScreensAndKeepsADisconnectedChoice)
{
    using Option = DisplayPicker::Option;
    const Option focused{PanelDisplay::focusedWindow(), "settings.panel.display.focused", true};
    const Option pointer{PanelDisplay::pointer(), "settings.panel.display.pointer", true};
    struct Case {
        std::vector<std::string> screens;
        PanelDisplay stored;
        std::vector<Option> options;
    };
    // The two fixed choices come first, then the connected screens in the order given. A stored
    // screen that is not connected is added at the end, and one that is connected gets no second
    // entry. The flag is true where the text is a settings key and false where it is the screen's
    // own identifier.
    const std::vector<Case> cases{
        {{}, PanelDisplay::pointer(), {focused, pointer}},
        {{},
         PanelDisplay::specific("DP-2"),
         {focused, pointer, {PanelDisplay::specific("DP-2"), "settings.panel.display.disconnected", true}}},
        {{"HDMI-1", "DP-1"},
         PanelDisplay::specific("DP-1"),
         {focused, pointer, {PanelDisplay::specific("HDMI-1"), "HDMI-1", false}, {PanelDisplay::specific("DP-1"), "DP-1", false}}},
        {{"HDMI-1"},
         PanelDisplay::specific("DP-2"),
         {focused,
          pointer,
          {PanelDisplay::specific("HDMI-1"), "HDMI-1", false},
          {PanelDisplay::specific("DP-2"), "settings.panel.display.disconnected", true}}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(DisplayPicker::options(each.screens, each.stored), each.options) << each.screens.size();

    preferences().panelDisplay.set(PanelDisplay::specific("DP-2"));
    SettingsActions actions;
    actions.screenIDs = [] { return std::vector<std::string>{"HDMI-1"}; };
    std::unique_ptr<QWidget> page = panelPage(actions);
    QComboBox* menu = controlOf<QComboBox>(*page, "settings.panel.display");
    EXPECT_EQ(menu->count(), 4);
    // With one screen connected the entries are focused window 0, pointer 1, HDMI-1 2 and the
    // missing DP-2 3, so the stored choice stays selected at index 3.
    EXPECT_EQ(menu->currentIndex(), 3);
    EXPECT_EQ(menu->currentText(), "Disconnected display");
    EXPECT_EQ(preferences().panelDisplay.get(), PanelDisplay::specific("DP-2")) << "opening the pane changes nothing";
    menu->activated(2);
    EXPECT_EQ(preferences().panelDisplay.get(), PanelDisplay::specific("HDMI-1"));
}

TEST_F(PanelPaneTest, LayoutTilesWriteTheirLayoutAndRingTheChosenOne)
{
    preferences().panelLayout.set(PanelLayout::shelf);
    std::unique_ptr<QWidget> page = panelPage();
    auto* shelf = childNamed<ViewButton>(*page, "settings.panel.layout.shelf");
    auto* palette = childNamed<ViewButton>(*page, "settings.panel.layout.palette");
    ASSERT_TRUE(shelf && palette);
    EXPECT_TRUE(shelf->isChecked());
    EXPECT_FALSE(palette->isChecked());
    EXPECT_EQ(shelf->accessibleName(), "Shelf");
    for (ViewButton* tile : {shelf, palette})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(tile)->role(), QAccessible::RadioButton) << "one of two, not a check box";
    // An ordinary checkable button would switch off when pressed a second time. A tile has to stay
    // on, since one layout is always in use.
    shelf->click();
    EXPECT_EQ(preferences().panelLayout.get(), PanelLayout::shelf);
    EXPECT_TRUE(shelf->isChecked()) << "pressing the chosen tile keeps it chosen";
    palette->click();
    EXPECT_EQ(preferences().panelLayout.get(), PanelLayout::palette);
    EXPECT_TRUE(palette->isChecked());
    EXPECT_FALSE(shelf->isChecked());
    preferences().panelLayout.set(PanelLayout::shelf);
    EXPECT_TRUE(shelf->isChecked()) << "the tiles follow a layout chosen elsewhere";
    EXPECT_FALSE(palette->isChecked());
    EXPECT_DOUBLE_EQ(LayoutSwitcher::ringWidth(true), 2.5);
    EXPECT_DOUBLE_EQ(LayoutSwitcher::ringWidth(false), 1);
}

TEST_F(PanelPaneTest, ThePreviewFollowsTheLayoutAndDensitiesAtOnce)
{
    struct Case {
        PanelLayout layout;
        ShelfDensity density;
        PaletteRowDensity rows;
        ui::Size size;
    };
    // For the palette the height comes from the row density: 22 for standard and 16 for compact.
    // For the shelf the card density decides, and gallery gives the same 104 by 104 sample as
    // comfortable.
    const Case cases[] = {
        {PanelLayout::palette, ShelfDensity::gallery, PaletteRowDensity::standard, {110, 22}},
        {PanelLayout::palette, ShelfDensity::compact, PaletteRowDensity::compact, {110, 16}},
        {PanelLayout::shelf, ShelfDensity::compact, PaletteRowDensity::compact, {88, 60}},
        {PanelLayout::shelf, ShelfDensity::comfortable, PaletteRowDensity::standard, {104, 104}},
        {PanelLayout::shelf, ShelfDensity::gallery, PaletteRowDensity::compact, {104, 104}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(PanelPreviewStrip::sampleSize(each.layout, each.density, each.rows), each.size);

    preferences().panelLayout.set(PanelLayout::shelf);
    preferences().shelfDensity.set(ShelfDensity::comfortable);
    std::unique_ptr<QWidget> page = panelPage();
    QWidget* strip = page->findChild<QWidget*>("settings.panel.preview");
    ASSERT_NE(strip, nullptr);
    // The strip is 24 taller than its sample: 128 for a comfortable shelf card, then 46 for a
    // standard palette row and 40 for a compact one.
    EXPECT_EQ(strip->height(), 104 + 24);
    // Palette settings stay editable while the shelf is chosen, and change the strip at once.
    preferences().panelLayout.set(PanelLayout::palette);
    EXPECT_EQ(strip->height(), 22 + 24);
    QComboBox* rows = controlOf<QComboBox>(*page, "settings.panel.palette.rowDensity");
    EXPECT_TRUE(rows->isEnabled());
    // Entry 1 is the compact row density, as the drop in the sample from 22 to 16 shows.
    rows->activated(1);
    EXPECT_EQ(strip->height(), 16 + 24);
    EXPECT_EQ(strip->accessibleName(), "Preview of the panel with the chosen layout and sizes");
}

// The link sample wraps after its slashes and before its dots, never between the letters of a
// name, in the narrowest cards at the standard text size.
TEST_F(PanelPaneTest, TheLinkSampleWrapsAtItsSlashesAndDots)
{
    preferences().panelLayout.set(PanelLayout::shelf);
    for (const ShelfDensity density : {ShelfDensity::compact, ShelfDensity::comfortable}) {
        preferences().shelfDensity.set(density);
        std::unique_ptr<QWidget> page = panelPage();
        auto* strip = page->findChild<ui::ViewWidget*>("settings.panel.preview");
        ASSERT_NE(strip, nullptr);
        // The dump reports text as it was drawn, so the layout has to be up to date before it is
        // read.
        strip->layoutIfNeeded();
        const std::optional<ui::LayoutDump::DrawnText> drawn = strip->tree().dump().find("settings.panel.preview.sample2").text;
        ASSERT_TRUE(drawn);
        std::string shown;
        for (std::size_t at = 0; at < drawn->text.size();) {
            // A zero-width space takes three bytes in UTF-8. These invisible break points are left
            // out, so that the characters next to a line break are the visible ones.
            if (drawn->text.compare(at, 3, "\u200B") == 0) {
                at += 3;
                continue;
            }
            shown += drawn->text[at++];
        }
        SCOPED_TRACE(shown);
        // With a single line the loop below would have nothing to check and would pass without
        // proving anything.
        ASSERT_GT(drawn->lineCount, 1u);
        // A break passes if the line before it ends in a slash or the line after it starts with a
        // dot. "docs/" followed by "page" passes, "page" followed by ".html" passes, and "pa"
        // followed by "ge" fails.
        for (std::size_t end = shown.find('\n'); end != std::string::npos; end = shown.find('\n', end + 1))
            EXPECT_TRUE(shown[end - 1] == '/' || shown[end + 1] == '.') << "a line ends inside a name";
    }
}

} // namespace
} // namespace tavlo::settingsui
