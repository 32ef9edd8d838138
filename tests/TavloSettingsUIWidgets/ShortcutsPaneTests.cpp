/*
 * Builds the shortcuts settings page and drives its real widgets, finding them by object name or
 * by search-anchor key. The tests check both directions: a click, typed text or key press has to
 * reach the preferences or models, and a change made there has to show on the open page. Where a
 * test swaps app->permissions or app->profiles, it does so before open(), so that the page is
 * built on the new model. Work queued on `main` runs when a test calls main.runUntilIdle(), and
 * replaced rows go away when their deferred deletes are delivered, so checks that depend on either
 * come after it.
 */
#include "SettingsPaneTesting.h"
#include "SettingsWindowTesting.h"

#include "DomainFakes/FakeProfileStore.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/PasteRequest.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/HotkeyBehaviorRows.h"
#include "TavloSettingsUI/ShortcutRecorder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <filesystem>
#include <fstream>

namespace tavlo::settingsui {
namespace {

namespace fs = std::filesystem;
using Case = HotkeyAction::Case;

// The modifiers are a mask of added bits: 768 is 256 | 512, and with key code 9 the page prints it
// as Ctrl+Shift+V.
KeyCombo paneChord(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return KeyCombo{keyCode, KeyCombo::Modifiers(modifiers)};
}

// The class has no meta-object of its own, so Qt finds it by name.
ShortcutRecorder* recorderIn(QWidget* parent)
{
    // The cast is unchecked. A missing child stays null, but the name "shortcutRecorder" must
    // belong to recorders alone, since another class would not be noticed here.
    return static_cast<ShortcutRecorder*>(parent->findChild<QWidget*>("shortcutRecorder"));
}

// The page belongs to this derived fixture, so it is destroyed before anything the base fixture
// holds, and its callbacks, which capture `this`, do not outlive the counters they write to.
class ShortcutsPaneTest : public SettingsWindowTest {
protected:
    // May be called again within a test: the new page is built first, then the old one is
    // destroyed, which leaves widget pointers taken from the old page dangling. The counters below
    // are not reset.
    void open()
    {
        SettingsActions actions;
        actions.hotkeysDidChange = [this] { ++hotkeyChanges; };
        actions.show = [this](SettingsDestination destination) { shown.push_back(destination); };
        page = makePage(SettingsPane::shortcuts, actions);
    }
    Preferences& preferences() { return *app->preferences; }
    // Throws on an unknown key instead of returning null, so a missing row fails with its key in
    // the message. The EXPECT_NO_THROW loop in the first test depends on this.
    QWidget& row(const std::string& key)
    {
        SettingsSearchAnchor* anchor = findSettingsAnchor(*page, key);
        if (!anchor)
            throw std::runtime_error("no row " + key);
        return *anchor;
    }
    // isVisibleTo() asks whether the widget would show if the page did, so it works although most
    // tests never show the page; isVisible() would be false there. A null widget counts as hidden.
    bool visible(QWidget* widget) { return widget && widget->isVisibleTo(page.get()); }
    // The rows of the widget named `name` that show, by the text of their first label.
    std::vector<std::string> shownItems(const char* container, const char* rowName)
    {
        // A widget given to deleteLater() remains a child until this event is delivered, so
        // without the flush findChildren() would also return the rows that were just replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // rows replaced
        std::vector<std::string> titles;
        for (QWidget* item : page->findChild<QWidget*>(container)->findChildren<QWidget*>(rowName)) {
            // The title collected is the accessible name of the row's first label, not its text().
            if (visible(item))
                titles.push_back(item->findChild<QLabel*>()->accessibleName().toStdString());
        }
        return titles;
    }

    std::unique_ptr<QWidget> page;
    // Counts calls of hotkeysDidChange over the whole test, across every open().
    int hotkeyChanges = 0;
    std::vector<SettingsDestination> shown;
};

// Follows one binding, togglePanel, through three states: the default Ctrl+Alt+V, a changed
// Ctrl+Shift+V, and none. The note and the pass-through title both depend on it and have to change
// on the open page.
TEST_F(ShortcutsPaneTest, GlobalRowsWithTheirNotesAndThePassThroughTitle)
{
    open();
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_NO_THROW(row("settings.hotkey.pasteRecent(" + std::to_string(slot) + ")"));
    QLabel* note = row("settings.hotkey.togglePanel").findChild<QLabel*>("note");
    // Looks the label up again at each call, whereas `note` is one pointer that has to stay valid
    // through all the changes below.
    const auto title = [&] { return page->findChild<QLabel*>("passThroughTitle")->text(); };
    EXPECT_FALSE(visible(note)) << "the shipped Ctrl+Alt+V";
    EXPECT_EQ(title(), "Applications that receive Ctrl+Alt+V themselves");
    EXPECT_TRUE(visible(row("settings.hotkey.panicWipe").findChild<QLabel*>("note")));

    // Edits a copy and stores the whole map, so the other bindings are kept.
    HotkeyBindings bindings = preferences().globalHotkeys.get();
    bindings[HotkeyAction(Case::togglePanel)] = paneChord(9, 768);
    preferences().globalHotkeys.set(bindings);
    EXPECT_TRUE(visible(note));
    EXPECT_EQ(note->text(), "Terminals paste with Ctrl+Shift+V; Ctrl+Alt+V leaves that to them.");
    EXPECT_EQ(title(), "Applications that receive Ctrl+Shift+V themselves");

    // Backspace while recording clears the binding: the entry goes and the shell hears once.
    auto* recorder = recorderIn(&row("settings.hotkey.togglePanel"));
    recorder->field()->click();
    // The arguments after the modifiers are the native scan code, here 22, then the native virtual
    // key and native modifiers. sendEvent() delivers at once, so the preference can be checked
    // without running an event loop.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, 14 + 8, 0, 0);
    QApplication::sendEvent(recorder->field(), &backspace);
    EXPECT_FALSE(preferences().globalHotkeys.get().contains(HotkeyAction(Case::togglePanel)));
    // The set() made directly on the preference above is not reported; the one call comes from the
    // edit in the recorder.
    EXPECT_EQ(hotkeyChanges, 1);
    EXPECT_FALSE(visible(note));
    EXPECT_EQ(title(), "Pass-through applications");
    EXPECT_EQ(recorder->field()->text(), "None");
}

// On a Wayland session the compositor runs the global shortcuts: beside the panel's line, each
// other bound shortcut the tool can do shows its own line, with the tool's absolute path and the
// data folder of this run, and follows the row's combination; an unset one shows none.
TEST_F(ShortcutsPaneTest, OnWaylandEveryGlobalShortcutShowsTheCompositorsLine)
{
    auto checker = std::make_shared<testing::FakePermissionChecker>();
    DesktopBackend backend = DesktopBackend::decide(
        "wayland-1", {.reachable = true, .dataControl = true, .primarySelection = true, .foreignToplevels = true, .virtualKeyboard = true});
    // The lines expected below have Sway's form, "bindsym", the keys, "exec", the command. The
    // backend is completed before the checker receives it.
    backend.isSway = true;
    // The words are joined with spaces and the subcommand follows: these three and "open" give
    // "/opt/tavlo/bin/tavlo --data-dir /tmp/run open".
    backend.toolInvocation = {"/opt/tavlo/bin/tavlo", "--data-dir", "/tmp/run"};
    checker->setDesktopBackend(backend);
    app->permissions = PermissionsModel::make({true, true, PasteboardAccessState::allowed}, {.checker = checker}, main, clock);
    open();
    EXPECT_EQ(page->findChild<QLabel*>("settings.shortcuts.compositor.line")->text(),
              "bindsym Ctrl+Alt+V exec /opt/tavlo/bin/tavlo --data-dir /tmp/run open");
    const auto lineOf = [&](const char* key) -> QString {
        QWidget* need = row(key).findChild<QWidget*>("settings.shortcuts.compositor.need");
        if (!visible(need))
            return "<none>";
        return need->findChild<QLabel*>("settings.shortcuts.compositor.need.line")->text();
    };
    EXPECT_EQ(lineOf("settings.hotkey.pasteNextInQueue"), "bindsym Mod4+Ctrl+V exec /opt/tavlo/bin/tavlo --data-dir /tmp/run queue next");
    // Compares with nullptr rather than using lineOf(), because these two rows must not contain
    // the widget at all, not merely hide it.
    EXPECT_EQ(row("settings.hotkey.togglePanel").findChild<QWidget*>("settings.shortcuts.compositor.need"), nullptr)
        << "the panel's line stands above the rows";
    EXPECT_EQ(row("settings.hotkey.pasteRecent(1)").findChild<QWidget*>("settings.shortcuts.compositor.need"), nullptr)
        << "no tool command pastes the Nth clip as the shortcut does";

    HotkeyBindings bindings = preferences().globalHotkeys.get();
    // The command modifier prints as Ctrl and option as Alt, with Ctrl first although option is
    // listed first here.
    bindings[HotkeyAction(Case::skipInQueue)] =
        KeyCombo{124, KeyCombo::Modifiers{KeyCombo::Modifiers::option, KeyCombo::Modifiers::command}};
    bindings.erase(HotkeyAction(Case::pasteNextInQueue));
    preferences().globalHotkeys.set(bindings);
    EXPECT_EQ(lineOf("settings.hotkey.skipInQueue"),
              "bindsym Ctrl+Alt+Right exec /opt/tavlo/bin/tavlo --data-dir /tmp/run shortcut skipInQueue");
    EXPECT_EQ(lineOf("settings.hotkey.pasteNextInQueue"), "<none>");
}

TEST_F(ShortcutsPaneTest, CommandRowsFilterResetAndShowTheFilterAlternates)
{
    open();
    auto* filter = page->findChild<QLineEdit*>("commandFilter");
    const auto commandRows = [&] {
        std::vector<std::string> keys;
        for (SettingsSearchAnchor* anchor : settingsAnchors(*page)) {
            // 17 is the length of "settings.command.", which leaves the bare command name. The 17
            // in the size checks below is the number of rows and has nothing to do with it.
            if (anchor->key().starts_with("settings.command.") && visible(anchor))
                keys.push_back(anchor->key().substr(17));
        }
        return keys;
    };
    EXPECT_EQ(commandRows().size(), 17u);
    // The dotted capital İ still has to match an ordinary "i", so the comparison folds more than
    // plain ASCII case.
    filter->setText("FİLTER");
    EXPECT_EQ(commandRows(), (std::vector<std::string>{"nextFilter", "previousFilter"}));
    filter->setText("zzz");
    EXPECT_TRUE(commandRows().empty());
    // A filter of white space alone counts as no filter and brings every row back.
    filter->setText(" ");
    EXPECT_EQ(commandRows().size(), 17u);

    // "copy" is the counterexample: visible() is false whether its row hides the alternate or has
    // none.
    for (const char* command : {"nextFilter", "previousFilter", "copy"}) {
        QWidget* alternate = row(std::string("settings.command.") + command).findChild<QWidget*>("alternate");
        EXPECT_EQ(visible(alternate), std::string(command) != "copy") << command;
    }
    EXPECT_EQ(row("settings.command.nextFilter").findChild<QLabel*>("keycap")->text(), "Ctrl+Alt+→");

    auto* splitReset = row("settings.command.split").findChild<QToolButton*>("reset");
    auto* copyReset = row("settings.command.copy").findChild<QToolButton*>("reset");
    // Reset is disabled while a command's binding equals its default, and this includes a command
    // such as split that has no binding by default.
    EXPECT_FALSE(splitReset->isEnabled());
    EXPECT_FALSE(copyReset->isEnabled());
    CommandBindings bindings = preferences().commandBindings.get();
    bindings[CommandID::split] = paneChord(1, 256 | 2048);
    bindings[CommandID::copy] = paneChord(8, 256 | 512);
    preferences().commandBindings.set(bindings);
    EXPECT_TRUE(splitReset->isEnabled());
    EXPECT_TRUE(copyReset->isEnabled());
    EXPECT_EQ(recorderIn(&row("settings.command.copy"))->combo(), paneChord(8, 256 | 512));
    // The two resets end differently. Split has no default, so its entry is erased; copy goes from
    // 256 | 512 back to its default mask 256.
    splitReset->click();
    copyReset->click();
    EXPECT_FALSE(preferences().commandBindings.get().contains(CommandID::split));
    EXPECT_EQ(preferences().commandBindings.get().at(CommandID::copy), paneChord(8, 256));
    EXPECT_EQ(preferences().commandBindings.get(), defaultCommandBindings()) << "no other command touched";
    EXPECT_EQ(hotkeyChanges, 0) << "panel keys are not the shell's business";
}

TEST_F(ShortcutsPaneTest, PassThroughListAddsOnceRemovesEveryCopyAndRestsWhileCopyOnly)
{
    // The application's id is the file name without ".desktop", so this file is listed as
    // "org.example.Editor".
    const fs::path entry = fs::temp_directory_path() / "org.example.Editor.desktop";
    // The temporary stream is closed at the end of this statement, so the contents are on disk
    // before the list reads them.
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\n";
    Setting<std::vector<std::string>>& apps = preferences().hotkeyPassThroughApps;
    // Other appears twice to show that removal takes every copy, and Editor is already present to
    // show that adding it changes nothing.
    apps.set({"org.example.Other", "org.example.Editor", "org.example.Other"});
    // Builds the list without the page. The callback takes the place of a file chooser and returns
    // the same entry at each click on "add".
    std::unique_ptr<QWidget> list(
        makePassThroughAppsList(bindingTo(apps), english, [&](QWidget*, bool) { return std::vector<fs::path>{entry}; }));
    list->findChild<QPushButton*>("add")->click();
    list->findChild<QPushButton*>("add")->click();
    // Adding an id that is present leaves the list exactly as it was: Editor is not appended, and
    // the duplicate Other is not tidied away either.
    EXPECT_EQ(apps.get(), (std::vector<std::string>{"org.example.Other", "org.example.Editor", "org.example.Other"}));
    main.runUntilIdle();
    // Each row's object name is the application id. One click drops both copies of Other, and
    // Editor remains.
    list->findChild<QWidget*>("org.example.Other")->findChild<QToolButton*>("remove")->click();
    EXPECT_EQ(apps.get(), (std::vector<std::string>{"org.example.Editor"}));
    main.runUntilIdle();
    list->findChild<QWidget*>("org.example.Editor")->findChild<QToolButton*>("remove")->click();
    main.runUntilIdle();
    EXPECT_TRUE(apps.get().empty());
    EXPECT_NE(list->findChild<QLabel*>("settings.shortcuts.passThrough.empty"), nullptr);
    list->findChild<QPushButton*>("add")->click();
    EXPECT_EQ(apps.get(), (std::vector<std::string>{"org.example.Editor"}));
    fs::remove(entry);

    open();
    // Set while the page is open, so the list has to be disabled and its explanation shown without
    // a rebuild. The quick paste row stays enabled.
    preferences().pasteMode.set(PasteRequest::Mode::copyOnly);
    EXPECT_FALSE(page->findChild<QWidget*>("passThrough")->isEnabled());
    EXPECT_TRUE(visible(page->findChild<QLabel*>("settings.shortcuts.passThrough.copyOnly")));
    EXPECT_TRUE(findSettingsAnchor(*page, "settings.shortcuts.quickPaste")->isEnabled());
}

TEST_F(ShortcutsPaneTest, PeekRowsSpeakTheirValuesAndRestWhileHoldToPeekIsOff)
{
    // 205 shows that opening the page keeps a stored delay as it is. Rounding happens when the
    // slider writes: 253 below is stored as 250.
    preferences().peekHoldDelay.set(Duration::milliseconds(205));
    open();
    auto* slider = row("settings.shortcuts.peekDelay").findChild<QSlider*>("delay");
    auto* value = row("settings.shortcuts.peekDelay").findChild<QLabel*>("value");
    EXPECT_EQ(value->text(), "205 ms");
    EXPECT_EQ(slider->value(), 205);
    slider->setValue(253);
    EXPECT_EQ(preferences().peekHoldDelay.get(), Duration::milliseconds(250));
    EXPECT_EQ(value->text(), "250 ms");
    // Assistive technology gets the unit in full, while the label beside the slider shortens it to
    // "ms".
    EXPECT_EQ(QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Value), "250 milliseconds");

    auto* tiles = row("settings.shortcuts.peekTiles").findChild<QSpinBox*>("tiles");
    // The spin box runs from 5 to 9: stepping up from 9 stays at 9, and setting 2 is raised to 5.
    EXPECT_EQ(tiles->value(), 9);
    tiles->stepUp();
    EXPECT_EQ(preferences().peekTileCount.get(), 9);
    tiles->setValue(2);
    EXPECT_EQ(preferences().peekTileCount.get(), 5);

    // Turning the feature off disables the three rows that tune it; voiceOverHold does not depend
    // on it and stays enabled.
    preferences().holdToPeek.set(false);
    for (const char* key : {"settings.shortcuts.peekDelay", "settings.shortcuts.peekStart", "settings.shortcuts.peekTiles"})
        EXPECT_FALSE(row(key).isEnabled()) << key;
    EXPECT_TRUE(row("settings.shortcuts.voiceOverHold").isEnabled());

    QWidget* warning = page->findChild<QWidget*>("quickPasteWarning");
    EXPECT_FALSE(visible(warning));
    preferences().quickPasteModifier.set(QuickPasteModifier::control);
    EXPECT_TRUE(visible(warning));
}

TEST_F(ShortcutsPaneTest, RestoringTheDefaultsAsksFirstAndLeavesTheRestAlone)
{
    open();
    page->show();
    const HotkeyBindings shipped = preferences().globalHotkeys.get();
    HotkeyBindings changed = shipped;
    // One binding is set and another erased, so a restore has to undo a change and also bring back
    // a missing entry.
    changed[HotkeyAction::pasteRecent(3)] = paneChord(20, 4096 | 2048);
    changed.erase(HotkeyAction(Case::togglePanel));
    preferences().globalHotkeys.set(changed);
    preferences().commandBindings.set({});
    // Not a shortcut binding, so this value has to survive the restore.
    preferences().hotkeyPassThroughApps.set({"org.example.Editor"});

    auto* restore = page->findChild<QPushButton*>("restoreDefaults");
    // click() has to return with the confirmation still open. A dialog that ran its own blocking
    // loop here would keep the test from reaching its buttons.
    restore->click();
    QMessageBox* confirmation = shownConfirmation(*page);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->text(), "Restore the default shortcuts?");
    confirmation->findChild<QPushButton*>("cancel")->click();
    EXPECT_EQ(preferences().globalHotkeys.get(), changed);

    restore->click();
    shownConfirmation(*page)->findChild<QPushButton*>("confirm")->click();
    EXPECT_EQ(preferences().globalHotkeys.get(), shipped);
    EXPECT_EQ(preferences().commandBindings.get(), defaultCommandBindings());
    EXPECT_EQ(preferences().hotkeyPassThroughApps.get(), (std::vector<std::string>{"org.example.Editor"}));
    // One report covers the whole restore. Neither the cancelled attempt nor the direct set()
    // above adds to the count.
    EXPECT_EQ(hotkeyChanges, 1);

    page->findChild<QPushButton*>("showSheet")->click();
    EXPECT_EQ(shown, (std::vector<SettingsDestination>{{SettingsDestination::Place::shortcutSheet}}));
}

TEST_F(ShortcutsPaneTest, PerItemRowsByKindWithJumpsAndRemovals)
{
    const PinboardID board = app->organization->pinboards.get().front().id;
    const std::string boardName = app->organization->pinboards.get().front().name;
    const auto store = std::make_shared<testing::FakeProfileStore>();
    // Five bindings give four rows, since togglePanel is not tied to an item. The snippet's id is
    // random and matches no snippet, which is why its title shows “?”.
    const HotkeyBindings bindings{
        {HotkeyAction::openPinboard(board), paneChord(35, 2304)},
        {HotkeyAction::pasteSnippet(SnippetID(UUID::random())), paneChord(1, 2304)},
        {HotkeyAction::runTransform(TransformID{"case.upper"}), paneChord(32, 2304)},
        {HotkeyAction::pasteRecent(2), paneChord(19, 2304)},
        {HotkeyAction(Case::togglePanel), paneChord(9, 768)},
    };
    // These bindings live in the profiles model, not in preferences().globalHotkeys. The catalogue
    // is read from the model being replaced, before the assignment drops it.
    app->profiles = ProfilesModel::make({}, {}, bindings, app->profiles->catalog.get(), main);
    open();
    auto* picker = page->findChild<QWidget*>("perItemShortcuts")->findChild<QComboBox*>();
    const auto titles = [&] { return shownItems("perItemShortcuts", "item"); };
    EXPECT_EQ(
        titles(),
        (std::vector<std::string>{"Open Pinboard “" + boardName + "”", "Paste Recent Clip 2", "Paste Snippet “?”", "Run “UPPERCASE”"}));
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it. The later calls pass an index without moving the picker, so the list must
    // follow the signal's argument.
    picker->setCurrentIndex(5);
    picker->activated(5);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Run “UPPERCASE”"}));
    picker->activated(2);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Paste Snippet “?”"}));
    // A kind without bindings leaves the list empty and brings up the empty label; index 0 below
    // shows all kinds again.
    picker->activated(1);
    EXPECT_TRUE(titles().empty());
    EXPECT_TRUE(visible(page->findChild<QLabel*>("settings.shortcuts.items.empty")));

    picker->activated(0);
    // findChildren() is called directly below, without the flush in shownItems(), so the rows of
    // the earlier choices have to be deleted here or they would be counted among the four.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* table = page->findChild<QWidget*>("perItemShortcuts");
    const QList<QWidget*> rows = table->findChildren<QWidget*>("item");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NE(rows[0]->findChild<QToolButton*>("jump"), nullptr);
    EXPECT_EQ(rows[1]->findChild<QToolButton*>("jump"), nullptr) << "a recent slot has no place to jump to";
    EXPECT_NE(rows[2]->findChild<QToolButton*>("jump"), nullptr);
    EXPECT_EQ(rows[3]->findChild<QToolButton*>("jump"), nullptr);
    EXPECT_EQ(rows[3]->findChild<QToolButton*>("remove")->accessibleName(), "Remove the shortcut of Run “UPPERCASE”");
    // Even with an unknown snippet the jump works, because it goes to the snippets scope as a
    // whole, whereas the pinboard jump goes to that one board.
    rows[2]->findChild<QToolButton*>("jump")->click();
    EXPECT_EQ(app->panel->panelScope.get(), PanelScope::snippets());
    rows[0]->findChild<QToolButton*>("jump")->click();
    EXPECT_EQ(app->panel->panelScope.get(), PanelScope::pinboard(board));

    rows[3]->findChild<QToolButton*>("remove")->click();
    // The removal completes in work queued on `main`, so both the model and the rows are checked
    // after it has run.
    main.runUntilIdle();
    EXPECT_EQ(shownItems("perItemShortcuts", "item").size(), 3u);
    // Five less one: togglePanel has no row here but still counts among the bindings.
    EXPECT_EQ(app->profiles->hotkeyBindings.get().size(), 4u) << "the others as they were";
    EXPECT_EQ(recorderIn(page->findChild<QWidget*>("case.upper"))->combo(), std::nullopt) << "the transform list follows the removal";

    // A store that refuses leaves the binding and its row.
    store->setFailing(true);
    // `bindings` still holds all five entries, so the new page starts from four rows again, this
    // time with a store that fails.
    app->profiles = ProfilesModel::make({}, {}, bindings, app->profiles->catalog.get(), main, {.store = store});
    open();
    page->findChild<QWidget*>("perItemShortcuts")->findChildren<QWidget*>("item").back()->findChild<QToolButton*>("remove")->click();
    main.runUntilIdle();
    EXPECT_EQ(shownItems("perItemShortcuts", "item").size(), 4u);
}

TEST_F(ShortcutsPaneTest, TransformListFiltersByTitleOnly)
{
    // Without a catalogue text, a transform's title is its identifier up to the colon.
    app->profiles = ProfilesModel::make(
        {}, {}, {}, {{TransformID{"case.upper:strict"}, "case", false}, {TransformID{"json.prettify"}, "json", true}}, main);
    open();
    const auto rows = [&] {
        std::vector<std::string> ids;
        // Rows are recognised by their "title" property, since other child widgets are returned
        // too; the object name holds the transform's identifier.
        for (QWidget* row : page->findChild<QWidget*>("transformShortcuts")->findChildren<QWidget*>()) {
            if (row->property("title").isValid() && visible(row))
                ids.push_back(row->objectName().toStdString());
        }
        return ids;
    };
    auto* filter = page->findChild<QWidget*>("transformShortcuts")->findChild<QLineEdit*>("filter");
    EXPECT_EQ(rows(), (std::vector<std::string>{"case.upper:strict", "json.prettify"}));
    // Matches the title "case.upper" although the letters are full width, the case differs and the
    // words are reversed, so each word is looked for separately after folding.
    filter->setText("ＵＰＰＥＲ ｃａｓｅ");
    EXPECT_EQ(rows(), (std::vector<std::string>{"case.upper:strict"}));
    // The identifier "case.upper:strict" contains this word, but the title stops at the colon, so
    // nothing matches.
    filter->setText("strict");
    EXPECT_TRUE(rows().empty()) << "the identifier is not searched";
    EXPECT_TRUE(visible(page->findChild<QLabel*>("settings.shortcuts.transforms.empty")));
}

} // namespace
} // namespace tavlo::settingsui
