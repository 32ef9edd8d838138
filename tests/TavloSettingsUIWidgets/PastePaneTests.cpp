/*
 * Exercises the paste settings page: default shape, shapes and chains per application, the chain
 * editor, the merge separator and the paste delay. The fixture points the desktop's application
 * directories at a temporary folder and answers the page's application chooser from a list the
 * test fills. Tests put profiles, chains or preferences in place, build the page, act on its
 * widgets and then run the main loop before they look at saved results, because saving is
 * asynchronous. Rules that need no page, such as the order of the shape lines and when a chain can
 * be saved, are tested on static functions.
 */
#include "SettingsPaneTesting.h"
#include "SettingsWindowTesting.h"
#include "WidgetLookup.h"

#include "DomainFakes/FakeProfileStore.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/ChainEditorSheet.h"
#include "TavloSettingsUI/MergeSeparatorPicker.h"
#include "TavloSettingsUI/PastePane.h"
#include "TavloSettingsUI/PasteDelayRow.h"
#include "TavloSettingsUI/PerAppShapesTable.h"
#include "TavloSettingsUI/SettingsSearch.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <fstream>

namespace tavlo::settingsui {
namespace {

using Source = PerAppShapeRow::Source;

// The widgets named `name` under `root` that are on the page now (rows taken out are hidden
// until they are deleted).
template <typename T = QWidget> std::vector<T*> shown(QWidget& root, const QString& name = {})
{
    // Without a name the search matches children with any object name. Visibility is asked
    // relative to root, so this works on a page that was never put on screen.
    std::vector<T*> found;
    for (T* child : root.findChildren<T*>(name))
        if (child->isVisibleTo(&root))
            found.push_back(child);
    return found;
}

// Each test builds its page through pastePage after setting up the models, so the first state of
// the page can be checked too.
class PastePaneTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        // No installed application may leak in from the machine running the tests.
        environment.set("XDG_DATA_HOME", data.path().string());
        // The "system" folder is never created, so a search of the system directories finds
        // nothing. The "applications" folder is created because install writes into it.
        environment.set("XDG_DATA_DIRS", (data.path() / "system").string());
        std::filesystem::create_directories(data.path() / "applications");
    }
    std::unique_ptr<QWidget> pastePage()
    {
        context = std::make_shared<SettingsContext>(app, SettingsActions{});
        // The chooser callback reads chosen when the page calls it, so a test can fill the list
        // before or after building the page. Running the loop lets the page's first queued work
        // finish before the test looks at it.
        std::unique_ptr<QWidget> page(makePastePane({context, english, &main}, [this](QWidget*, bool) { return chosen; }));
        main.runUntilIdle();
        return page;
    }
    ProfilesModel& profiles() { return *app->profiles; }
    Preferences& preferences() { return *app->preferences; }
    // Writes a small desktop entry and gives its path. The temporary stream closes at the end of
    // its statement, so the file is complete before the path is returned. Its displayed name is
    // "Editor", while the identifier used in the tests, "editor", comes from the file name.
    std::filesystem::path install(const std::string& file)
    {
        const std::filesystem::path path = data.path() / "applications" / file;
        std::ofstream(path) << "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n";
        return path;
    }
    // Gives the sheet that is on screen, or null if there is none. A closed sheet may still be a
    // child of the page until it is deleted, so finding one is not enough.
    ChainEditorSheet* openSheet(QWidget& page)
    {
        const std::vector<ChainEditorSheet*> sheets = childrenOfType<ChainEditorSheet>(page);
        for (ChainEditorSheet* sheet : sheets)
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }

    // Declared before environment, so the folder is destroyed after it and the variables do not
    // outlive the folder they point into.
    testing::TemporaryDirectory data;
    testing::ScopedEnvironment environment;
    std::vector<std::filesystem::path> chosen;
};

TEST_F(PastePaneTest, EverySearchHitOnThePasteAndPinboardsPanesLeadsToARow)
{
    for (SettingsPane pane : {SettingsPane::paste, SettingsPane::pinboardsSnippets}) {
        std::unique_ptr<QWidget> page = makePage(pane);
        // A search key may lead to a row with a different key, so it is mapped first and the
        // anchor is looked up under the result.
        for (const std::string& key : settingsSearchKeys(pane))
            EXPECT_NE(findSettingsAnchor(*page, settingsSearchHighlightKey(key)), nullptr) << key;
    }
}

TEST_F(PastePaneTest, PlainTextToggleIsOnOnlyForPlainTextAndWritesOnlyPlainTextOrOriginal)
{
    preferences().defaultShape.set(PasteShape::markdown);
    std::unique_ptr<QWidget> page = pastePage();
    auto* toggle = controlOf<QCheckBox>(*page, "settings.paste.plainText");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isChecked());
    // The first click replaces markdown with plain text. The second writes the original shape and
    // does not bring markdown back, as the toggle keeps no memory of the earlier choice.
    const std::vector<std::pair<bool, PasteShape>> clicks{{true, PasteShape::plainText}, {false, PasteShape::original}};
    for (const auto& [checked, stored] : clicks) {
        toggle->click();
        EXPECT_EQ(toggle->isChecked(), checked);
        EXPECT_EQ(preferences().defaultShape.get(), stored);
    }
}

TEST(PerAppShapeLines, BuiltInRowsShowTheirInstalledLinuxIdentityAndThoseWithoutOneAreNotListed)
{
    // Two applications count as installed here, which makes the identity shown for a built-in row
    // predictable on any machine.
    const auto installed = [](const std::string& id) { return id == "org.kde.konsole" || id == "com.visualstudio.code"; };
    const std::vector<RememberedShape> remembered{{ContentKind::link, "org.kde.konsole", PasteShape::plainText, Timestamp()}};
    // Two identifiers that differ only in case stay separate lines. The third profile sets no
    // shape and so gives no line.
    const std::vector<AppProfile> profiles{
        AppProfile{"b.app", false, PasteShape::html, std::nullopt, std::nullopt, std::nullopt, {}},
        AppProfile{"B.app", false, PasteShape::quote, std::nullopt, std::nullopt, std::nullopt, {}},
        AppProfile{"no.shape", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}},
    };
    std::vector<std::pair<std::string, std::string>> listed;
    for (const PerAppShapesTable::Line& line : PerAppShapesTable::lines(profiles, remembered, installed))
        listed.emplace_back(line.row.id(), line.shownID);
    // A row id is the application, the content kind or * for every kind, and where the shape comes
    // from. Your own rows come first, then remembered ones, then the built-in ones. The id keeps
    // the built-in identifier while the second value is the Linux one shown for it.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"B.app|*|you", "B.app"}, // upper case sorts first
        {"b.app|*|you", "b.app"},
        {"org.kde.konsole|link|remembered", "org.kde.konsole"},
        {"com.apple.Terminal|*|tavlo", "org.kde.konsole"}, // the first installed of its identities
        {"com.microsoft.VSCode|*|tavlo", "com.visualstudio.code"},
        {"com.tinyspeck.slackmacgap|code|tavlo", "com.slack.Slack"}, // none installed: the Linux id that names it
        {"com.tinyspeck.slackmacgap|json|tavlo", "com.slack.Slack"},
        {"md.obsidian|*|tavlo", "md.obsidian.Obsidian"}, // the kindless row first
        {"md.obsidian|link|tavlo", "md.obsidian.Obsidian"},
    };
    EXPECT_EQ(listed, expected) << "iTerm2, Xcode and Bear have no Linux build and are not listed";
    EXPECT_EQ(SettingsUIStrings::appName("com.slack.Slack"), "Slack") << "what the row is named";
}

TEST_F(PastePaneTest, YourDefaultUnderALinuxIdentityHidesTheBuiltInRowsUntilItIsRemoved)
{
    // The profile names one of the Linux identities of the built-in Terminal row, so it covers
    // that row although the two identifiers differ. The true flag gives the profile a second
    // setting, which matters when the shape is removed.
    profiles().profiles.set({AppProfile{"org.gnome.Terminal", true, PasteShape::markdown, std::nullopt, std::nullopt, std::nullopt, {}}});
    profiles().rememberedShapes.set({});
    std::unique_ptr<QWidget> page = pastePage();
    QWidget* table = page->findChild<QWidget*>("perAppShapes");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(shown(*table, "com.apple.Terminal|*|tavlo").empty());
    EXPECT_FALSE(page->findChild<QPushButton*>("settings.paste.resetRemembered")->isEnabled()) << "nothing is remembered";
    ASSERT_EQ(shown(*table, "org.gnome.Terminal|*|you").size(), 1u);
    for (QWidget* builtIn : shown(*table, "md.obsidian|*|tavlo")) {
        auto* remove = builtIn->findChild<QToolButton*>("remove");
        // A built-in row cannot be removed, but its hidden button still takes up its space, which
        // keeps the columns in line with rows that have a visible one.
        EXPECT_TRUE(remove->isHidden() && !remove->isEnabled() && remove->sizePolicy().retainSizeWhenHidden());
    }

    auto* remove = shown(*table, "org.gnome.Terminal|*|you").front()->findChild<QToolButton*>("remove");
    EXPECT_EQ(remove->accessibleName(), "Remove Terminal");
    // Removing clears the shape and nothing more. The built-in row comes back, and the profile
    // survives because it still excludes the application from capture.
    remove->click();
    main.runUntilIdle();
    EXPECT_EQ(shown(*table, "com.apple.Terminal|*|tavlo").size(), 1u);
    EXPECT_TRUE(shown(*table, "org.gnome.Terminal|*|you").empty());
    ASSERT_EQ(profiles().profiles.get().size(), 1u);
    EXPECT_TRUE(profiles().profiles.get().front().captureExcluded) << "the profile stays with its other settings";
}

TEST_F(PastePaneTest, ChainsTableAddsAnApplicationWithTheFirstChainAndRemovalKeepsTheProfile)
{
    const TransformChain first = profiles().chains.get().front();
    const TransformChain second = profiles().makeChain("Second", {TransformID{"case.upper"}});
    profiles().chains.set({first, second});
    // The profile has a shape as well as a chain, so the test can tell removing the chain from
    // removing the whole profile. It starts on the second chain so that a switch to the first is
    // visible.
    profiles().profiles.set({AppProfile{"editor", false, PasteShape::quote, second.id, std::nullopt, std::nullopt, {}}});
    // The chooser will return the application that already has a line, which is the duplicate
    // case.
    chosen = {install("editor.desktop")};
    std::unique_ptr<QWidget> page = pastePage();
    QWidget* table = page->findChild<QWidget*>("perAppChains");
    // The application's line (its label carries the identifier too).
    const auto lines = [table] {
        std::vector<QWidget*> found = shown(*table, "editor");
        std::erase_if(found, [](QWidget* each) { return each->findChild<QComboBox*>("chain") == nullptr; });
        return found;
    };
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines().front()->findChild<QComboBox*>("chain")->currentText(), "Second");

    page->findChild<QPushButton*>("settings.paste.perAppChains.add")->click();
    main.runUntilIdle();
    ASSERT_EQ(lines().size(), 1u) << "an application already listed gets no second line";
    // Adding an application again resets it to the first chain in the list, replacing the second
    // one chosen before.
    EXPECT_EQ(profiles().profiles.get().front().chain, first.id);

    lines().front()->findChild<QToolButton*>("remove")->click();
    main.runUntilIdle();
    // The chain is gone and the quote shape is still there, so the profile is kept with the rest
    // of its settings.
    EXPECT_EQ(profiles().profiles.get(),
              (std::vector<AppProfile>{AppProfile{"editor", false, PasteShape::quote, std::nullopt, std::nullopt, std::nullopt, {}}}));
    EXPECT_EQ(shown<QLabel>(*table).front()->text(), "No application runs a chain when pasting.");

    // No loop run is needed here: the page reacts to the change of the list directly.
    profiles().chains.set({});
    EXPECT_TRUE(page->findChild<QPushButton*>("settings.paste.perAppChains.add")->isHidden()) << "no chain to give";
}

TEST_F(PastePaneTest, ANewChainStaysUnlistedUntilSavedAndReturnSavesOnlyWhenSaveIsEnabled)
{
    // Starting from an empty list makes the placeholder appear and leaves the saved chain as the
    // sole entry at the end.
    profiles().chains.set({});
    std::unique_ptr<QWidget> page = pastePage();
    EXPECT_EQ(shown(*page, "settings.paste.chains.empty").size(), 1u);
    page->findChild<QPushButton*>("settings.paste.chains.new")->click();
    ChainEditorSheet* sheet = openSheet(*page);
    ASSERT_NE(sheet, nullptr);
    auto* save = sheet->findChild<QPushButton*>("settings.common.save");
    auto* name = sheet->findChild<QLineEdit*>("name");
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(shown(*sheet, "settings.paste.chains.editor.noSteps").size(), 1u);
    EXPECT_FALSE(save->isEnabled());
    // A new chain is not stored yet, so its editor has no delete button.
    EXPECT_EQ(sheet->findChild<QPushButton*>("settings.paste.chains.delete"), nullptr);

    QTest::keyClicks(name, QString::fromUtf8(" \u00A0 ")); // spaces only, one of them no-break
    const QList<QAction*> catalogue = sheet->findChild<QToolButton*>("addStep")->menu()->actions();
    ASSERT_EQ(catalogue.size(), 2);
    // The same step is added twice on purpose: a chain may repeat a step, and both get their own
    // number and their own place in the summary.
    catalogue[0]->trigger();
    catalogue[0]->trigger();
    EXPECT_FALSE(save->isEnabled()) << "a name of spaces";
    // Return must not get round the disabled button: the same sheet stays open and the list stays
    // empty.
    QTest::keyClick(name, Qt::Key_Return);
    main.runUntilIdle();
    EXPECT_EQ(openSheet(*page), sheet);
    EXPECT_TRUE(profiles().chains.get().empty());

    // The letters go after the spaces typed earlier. They make the name valid, but the surrounding
    // spaces are not trimmed when it is stored.
    QTest::keyClicks(name, "Loud ");
    QCoreApplication::processEvents(); // lines added to a shown sheet are shown from the event loop
    std::vector<QString> numbers;
    for (QLabel* number : shown<QLabel>(*sheet, "number"))
        numbers.push_back(number->text());
    EXPECT_EQ(numbers, (std::vector<QString>{"1.", "2."}));
    QTest::keyClick(name, Qt::Key_Return);
    main.runUntilIdle();
    EXPECT_EQ(openSheet(*page), nullptr);
    ASSERT_EQ(profiles().chains.get().size(), 1u);
    EXPECT_EQ(profiles().chains.get().front().name, " \u00A0 Loud ") << "stored as typed";
    const std::vector<QLabel*> steps = shown<QLabel>(*page, "steps");
    ASSERT_EQ(steps.size(), 1u);
    // The list sums a chain up by its step titles joined with arrows, in the order they run.
    EXPECT_EQ(steps.front()->text(),
              QString::fromStdString(AppModel::transformTitle(TransformID{"case.upper"}) + " \u2192 "
                                     + AppModel::transformTitle(TransformID{"case.upper"})));
}

TEST(ChainEditorSaveRule, NeedsAStepAndANameBeyondHorizontalSpace)
{
    const std::vector<TransformID> oneStep{TransformID{"case.upper"}};
    // Both conditions must hold. Spaces, tabs, the no-break space and the wide ideographic space
    // do not count as a name, while one letter between spaces does. A good name without steps is
    // refused as well.
    const std::vector<std::tuple<std::string, std::vector<TransformID>, bool>> cases{
        {"Tidy", oneStep, true}, {" \t\u00A0\u3000", oneStep, false},
        {"\n", oneStep, true}, // a line break is content
        {" x ", oneStep, true},  {"Tidy", {}, false},
        {"", oneStep, false},
    };
    for (const auto& [name, steps, saves] : cases)
        EXPECT_EQ(ChainEditorSheet::canSave(TransformChain{TransformChainID(UUID::random()), name, steps}), saves) << name;
}

TEST_F(PastePaneTest, EditorDropsItsCopyOnEscapeAndDeletesUnderTheStoredName)
{
    const TransformChain stored = profiles().chains.get().front();
    std::unique_ptr<QWidget> page = pastePage();
    // Opens the editor from the chain's row, which is named after the chain's identifier, and
    // gives the sheet that appeared.
    const auto edit = [&] {
        shown(*page, QString::fromStdString(stored.id.uuid().uuidString())).front()->findChild<QPushButton*>("edit")->click();
        return openSheet(*page);
    };
    ChainEditorSheet* sheet = edit();
    ASSERT_NE(sheet, nullptr);
    // Changes both the name and the steps, then leaves with Escape. The stored chain must be
    // untouched, which shows that the editor works on a copy.
    QTest::keyClicks(sheet->findChild<QLineEdit*>("name"), " renamed");
    sheet->findChild<QToolButton*>("remove")->click();
    QTest::keyClick(sheet, Qt::Key_Escape);
    main.runUntilIdle();
    EXPECT_EQ(openSheet(*page), nullptr);
    EXPECT_EQ(profiles().chains.get(), std::vector<TransformChain>{stored});

    sheet = edit();
    ASSERT_NE(sheet, nullptr);
    // The new name is typed but not saved, so the question has to use the name the chain is known
    // by in the list.
    QTest::keyClicks(sheet->findChild<QLineEdit*>("name"), " renamed");
    sheet->findChild<QPushButton*>("settings.paste.chains.delete")->click();
    // The question belongs to the sheet, not to the page, so it is looked up from there.
    // Confirming it closes the sheet too.
    QMessageBox* question = shownConfirmation(*sheet);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), QString::fromStdString("Delete the chain \u201C" + stored.name + "\u201D?"));
    question->findChild<QPushButton*>("confirm")->click();
    main.runUntilIdle();
    EXPECT_EQ(openSheet(*page), nullptr);
    EXPECT_TRUE(profiles().chains.get().empty());
}

TEST_F(PastePaneTest, AFailedSaveClosesTheEditorAndLeavesTheList)
{
    auto store = std::make_shared<testing::FakeProfileStore>();
    // The chain is saved to the fake store and the loop is run before failures are switched on, so
    // this save succeeds and the editor's save is the one that fails.
    spawnDetached(main, store->saveChain(profiles().chains.get().front()));
    main.runUntilIdle();
    // The store is replaced before the page is built, so the editor saves through the failing one.
    profiles().store = store;
    store->failOperation("saveChain");
    const std::vector<TransformChain> before = profiles().chains.get();
    std::unique_ptr<QWidget> page = pastePage();
    shown(*page, QString::fromStdString(before.front().id.uuid().uuidString())).front()->findChild<QPushButton*>("edit")->click();
    ChainEditorSheet* sheet = openSheet(*page);
    ASSERT_NE(sheet, nullptr);
    // One added character makes the edited chain differ from the stored one, so a list that took
    // the edit in spite of the failure would be noticed.
    QTest::keyClicks(sheet->findChild<QLineEdit*>("name"), "!");
    sheet->findChild<QPushButton*>("settings.common.save")->click();
    main.runUntilIdle();
    EXPECT_EQ(openSheet(*page), nullptr);
    EXPECT_EQ(profiles().chains.get(), before);
}

TEST_F(PastePaneTest, CustomSeparatorStartsFromSpaceBarSpaceAndKeepsAClearedText)
{
    std::unique_ptr<QWidget> page = pastePage();
    auto* menu = controlOf<QComboBox>(*page, "settings.paste.mergeSeparator");
    auto* field = page->findChild<QLineEdit*>("settings.paste.mergeSeparator.customField");
    EXPECT_EQ(menu->currentText(), "New line");
    EXPECT_TRUE(field->isHidden());

    const int custom = menu->count() - 1;
    // The enumerator's value serves as the menu index, so the menu has to list the fixed
    // separators in the order of the enum, with the custom entry last.
    const int comma = static_cast<int>(MergeSeparatorPreference::Case::comma);
    struct Step {
        std::function<void()> act;
        MergeSeparatorPreference stored;
        bool fieldShown;
    };
    // The steps run on one page and build on each other. Clearing the field stores an empty custom
    // separator and keeps the field open, so emptying the text does not switch back to a fixed
    // choice. After a visit to comma, custom starts from space, bar, space again and not from the
    // "; " typed before.
    const std::vector<Step> steps{
        {[&] { menu->activated(custom); }, MergeSeparatorPreference::custom(" | "), true},
        {[&] {
             field->selectAll();
             QTest::keyClick(field, Qt::Key_Delete);
         },
         MergeSeparatorPreference::custom(""), true},
        {[&] { QTest::keyClicks(field, "; "); }, MergeSeparatorPreference::custom("; "), true},
        {[&] { menu->activated(comma); }, MergeSeparatorPreference(MergeSeparatorPreference::Case::comma), false},
        {[&] { menu->activated(custom); }, MergeSeparatorPreference::custom(" | "), true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(preferences().mergeSeparator.get(), steps[i].stored);
        // isHidden reports the field's own state, so the check holds although the page itself is
        // not on screen.
        EXPECT_EQ(!field->isHidden(), steps[i].fieldShown);
        if (steps[i].fieldShown) {
            EXPECT_EQ(field->text().toStdString(), steps[i].stored.customText());
        }
    }
}

TEST_F(PastePaneTest, FixedDelayStartsAt150AndTheSliderStoresStepsWithinItsEnds)
{
    std::unique_ptr<QWidget> page = pastePage();
    auto* automatic = controlOf<QCheckBox>(*page, "settings.paste.delay");
    auto* fixedRow = page->findChild<QWidget*>("fixedDelay");
    auto* slider = fixedRow->findChild<QSlider*>("delay");
    auto* value = fixedRow->findChild<QLabel*>("value");
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_TRUE(fixedRow->isHidden());

    // A fixed delay from outside switches the automatic box off. The first click turns it back on,
    // and the second turns it off and stores 150, so the earlier 300 is not remembered.
    preferences().pasteDelay.set(PasteDelay::fixed(Duration::milliseconds(300)));
    automatic->click();
    automatic->click();
    EXPECT_EQ(preferences().pasteDelay.get(), PasteDelay::fixed(Duration::milliseconds(150))) << "back from automatic starts at 150";
    EXPECT_FALSE(fixedRow->isHidden());
    EXPECT_EQ(value->text(), "150 ms");

    // Positions are stored in steps of ten: 123 becomes 120, and 125, halfway between two steps,
    // goes up to 130. The ends 50 and 500 are stored as they are.
    const std::vector<std::pair<int, std::int64_t>> moves{{50, 50}, {500, 500}, {123, 120}, {125, 130}};
    for (const auto& [position, stored] : moves) {
        SCOPED_TRACE(position);
        slider->setValue(position);
        EXPECT_EQ(preferences().pasteDelay.get(), PasteDelay::fixed(Duration::milliseconds(stored)));
    }
    // The rounding belongs to moving the slider. A value set through the preferences keeps its 123
    // in the label, and the screen reader text gives it with the unit written out.
    preferences().pasteDelay.set(PasteDelay::fixed(Duration::milliseconds(123)));
    EXPECT_EQ(value->text(), "123 ms") << "a value from an import is shown as stored";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Value), "123 milliseconds");
}

} // namespace
} // namespace tavlo::settingsui
