/*
 * Builds the pinboards and snippets settings pane over the fixture's app and drives it through its
 * real widgets: fields, buttons, drops, key events, sheets and confirmations. The static rules
 * behind the pane, such as name trimming, delete messages, date patterns and tag merges, are
 * checked from tables without building a page. Page tests put known boards or tags into the
 * models, act on the rows and then read the models back. Board and tag edits are followed by
 * main.runUntilIdle() before the result is read, and rows are looked up again after such changes
 * instead of relying on earlier pointers.
 */
#include "SettingsPaneTesting.h"
#include "SettingsWindowTesting.h"
#include "WidgetLookup.h"

#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/ArchiveImportSheet.h"
#include "TavloSettingsUI/ExportSheet.h"
#include "TavloSettingsUI/PinboardRow.h"
#include "TavloSettingsUI/PinboardsSnippetsPane.h"
#include "TavloSettingsUI/ShortcutRecorder.h"
#include "TavloSettingsUI/SnippetDateFormatPicker.h"
#include "TavloSettingsUI/TagRow.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace tavlo::settingsui {
namespace {

// Makes a board with a fresh random id, no optional values and manual sorting. Tests pass rising
// sortOrder values, so the order they list the boards in is also the order expected in the pane.
Pinboard manualBoard(std::string name, double sortOrder)
{
    return Pinboard{PinboardID(UUID::random()), std::move(name), std::nullopt, std::nullopt, sortOrder, std::nullopt, PinboardSort::manual};
}

class PinboardsSnippetsPaneTest : public SettingsWindowTest {
protected:
    // Makes a new context on each call and hands the page to the caller, who must keep the pointer
    // while using its rows. Without an argument the chooser is an empty function, so a test that
    // presses the import button passes its own.
    std::unique_ptr<QWidget> boardsPage(SnippetArchiveChooser choose = {})
    {
        context = std::make_shared<SettingsContext>(app, SettingsActions{});
        return std::unique_ptr<QWidget>(makePinboardsSnippetsPane({context, english, &main}, std::move(choose)));
    }
    OrganizationModel& organization() { return *app->organization; }
    Preferences& preferences() { return *app->preferences; }
    // isVisibleTo asks whether a row would show if the page did, so it works on a page that was
    // never shown, where isVisible would be false for its rows. Rows that are explicitly hidden
    // are left out.
    std::vector<PinboardRow*> rows(QWidget& page)
    {
        std::vector<PinboardRow*> listed;
        for (PinboardRow* row : childrenOfType<PinboardRow>(page))
            if (row->isVisibleTo(&page))
                listed.push_back(row);
        return listed;
    }
    // Unlike the row helpers this uses isVisible: a sheet counts only while it is really open, so
    // one that has been closed but not yet destroyed is not reported.
    template <typename Sheet> static std::vector<Sheet*> openSheets(QWidget& page)
    {
        std::vector<Sheet*> shown;
        for (Sheet* sheet : childrenOfType<Sheet>(page))
            if (sheet->isVisible())
                shown.push_back(sheet);
        return shown;
    }
    // Same visibility rule as rows(): the page itself need not be on screen.
    std::vector<TagRow*> tagRows(QWidget& page)
    {
        std::vector<TagRow*> listed;
        for (TagRow* row : childrenOfType<TagRow>(page))
            if (row->isVisibleTo(&page))
                listed.push_back(row);
        return listed;
    }
    // Names in the model's manual order, which lets one comparison check both a rename and a move.
    std::vector<std::string> boardNames()
    {
        std::vector<std::string> names;
        for (const Pinboard& board : organization().manualPinboards())
            names.push_back(board.name);
        return names;
    }
    // Drops `data` onto the row; whether the drag was let in and the drop taken.
    static std::pair<bool, bool> drop(PinboardRow& row, const QMimeData& data)
    {
        // Both events go straight to the row, and the drop is sent even when the enter was
        // refused, so the pair reports the two answers separately. The events only borrow the
        // data; the caller keeps ownership and must keep it alive during the call.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&row, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&row, &dropped);
        return {enter.isAccepted(), dropped.isAccepted()};
    }
};

TEST(PinboardDeleteMessage, SmartBoardsHaveTheirOwnAndManualOnesCountTheirClipsOnceKnown)
{
    const Locale english("en_US");
    // An unknown count and a count of 0 are different cases: the first leaves the number out, the
    // second says "0 clips". Only 1 takes the singular, and 1200 is grouped by the locale as
    // "1,200".
    const std::vector<std::tuple<bool, std::optional<std::int64_t>, std::string>> cases{
        {true, std::nullopt, "Only the pinboard goes; the clips it shows stay."},
        {false, std::nullopt, "Its clips stay in the history."},
        {false, 0, "Its 0 clips stay in the history."},
        {false, 1, "Its 1 clip stays in the history."},
        {false, 2, "Its 2 clips stay in the history."},
        {false, 1200, "Its 1,200 clips stay in the history."},
    };
    for (const auto& [smart, count, message] : cases)
        EXPECT_EQ(pinboardDeleteMessage(smart, count, english), message) << message;
    EXPECT_EQ(pinboardDeleteMessage(false, 1, Locale("ja_JP")), "Its 1 clip stays in the history.")
        << "English when the language has no entry";
}

TEST(SnippetDateFormat, ExamplesAreTheFixedDayInTheLocaleAndZone)
{
    const Locale english("en_US");
    // The same instant falls on 13 November in UTC and on 12 November in Los Angeles, which is
    // eight hours behind at that time of year, so the example has to be formatted in the zone
    // passed in and not in the machine's own. An empty pattern means the locale's usual date
    // style.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"", "UTC", "Nov 13, 2026"},
        {"EEEE, d MMMM", "UTC", "Friday, 13 November"},
        {"yyyy-MM-dd", "UTC", "2026-11-13"},
        {"", "America/Los_Angeles", "Nov 12, 2026"},
        {"EEEE, d MMMM", "America/Los_Angeles", "Thursday, 12 November"},
    };
    for (const auto& [pattern, zone, text] : cases)
        EXPECT_EQ(SnippetDateFormatPicker::exampleText(pattern, english, zone), text) << pattern << " in " << zone;
}

TEST(SnippetDateFormat, CustomIsAnyPatternButAPresetAndChoosingItAlwaysOpensTheField)
{
    using Picker = SnippetDateFormatPicker;
    using Stored = std::optional<std::string>;
    // Presets are matched exactly, including case: "YYYY-MM-DD" is not "yyyy-MM-dd" and counts as
    // custom. No stored pattern selects the empty tag, the system format.
    const std::vector<std::pair<Stored, std::string>> shown{
        {std::nullopt, ""}, {"yyyy-MM-dd", "yyyy-MM-dd"}, {"YYYY-MM-DD", "custom"}, {"d.M.yy", "custom"}};
    for (const auto& [stored, selection] : shown)
        EXPECT_EQ(Picker::selection(stored), selection) << stored.value_or("none");
    // Each row is the chosen tag, the pattern stored before and the pattern stored after. Choosing
    // custom over nothing or over a preset starts from "d.M.yy", which is itself no preset;
    // keeping "yyyy-MM-dd" would make selection() answer with the preset again and the field would
    // stay closed. A pattern that is already custom, like "H:mm", is kept.
    const std::vector<std::tuple<std::string, Stored, Stored>> choices{
        {"", "yyyy-MM-dd", std::nullopt},   {"dd.MM.yyyy", std::nullopt, "dd.MM.yyyy"},
        {"custom", std::nullopt, "d.M.yy"}, {"custom", "yyyy-MM-dd", "d.M.yy"}, // from a preset the field opens too
        {"custom", "H:mm", "H:mm"},
    };
    for (const auto& [tag, stored, result] : choices)
        EXPECT_EQ(Picker::selectFormat(tag, stored), result) << tag << " over " << stored.value_or("none");
}

TEST_F(PinboardsSnippetsPaneTest, ClearingTheCustomPatternReturnsToTheSystemFormat)
{
    preferences().snippetDateFormat.set("yyyy-MM-dd");
    std::unique_ptr<QWidget> page = boardsPage();
    auto* picker = controlOf<QComboBox>(*page, "settings.boards.dateFormat");
    auto* field = page->findChild<QLineEdit*>("settings.boards.dateFormat.customField");
    EXPECT_EQ(picker->currentData().toString(), "yyyy-MM-dd");
    // isHidden tells whether the field itself was hidden. The page is never shown here, so
    // isVisible would be false in both states and prove nothing.
    EXPECT_TRUE(field->isHidden());
    // Emits the signal a user's choice would send, which setCurrentIndex alone does not do. The
    // custom entry is the last one in the list.
    picker->activated(picker->count() - 1);
    EXPECT_EQ(preferences().snippetDateFormat.get(), std::optional<std::string>("d.M.yy"));
    EXPECT_FALSE(field->isHidden());
    EXPECT_EQ(field->text(), "d.M.yy");
    field->selectAll();
    // Deleting the selected text leaves an empty pattern, which is stored as no pattern at all.
    // The field then closes and the picker goes back to index 0, the system format.
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(preferences().snippetDateFormat.get(), std::nullopt);
    EXPECT_TRUE(field->isHidden());
    EXPECT_EQ(picker->currentIndex(), 0);
}

TEST_F(PinboardsSnippetsPaneTest, KeywordPrefixKeepsOnlyItsFirstCharacter)
{
    std::unique_ptr<QWidget> page = boardsPage();
    auto* field = controlOf<QLineEdit>(*page, "settings.boards.keywordPrefix");
    // A character here is what a reader sees as one: the thumbs up with its skin tone is two code
    // points and four UTF-16 units, yet it is kept whole and only the "!" is dropped. Cutting
    // after the first unit or code point would damage it. An empty prefix is allowed and stored as
    // such.
    const std::vector<std::pair<QString, std::string>> cases{
        {"ab", "a"}, {QString::fromUtf8("\U0001F44D\U0001F3FD!"), "\U0001F44D\U0001F3FD"}, {"", ""}};
    for (const auto& [typed, stored] : cases) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        field->insert(typed);
        Q_EMIT field->textEdited(field->text());
        EXPECT_EQ(preferences().snippetKeywordPrefix.get(), stored);
        EXPECT_EQ(field->text().toStdString(), stored);
    }
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) { return label->text().startsWith("One character"); }))
        << "the row says that a second character is not kept";
}

TEST(PinboardRowRules, NamesAreTrimmedAndAnEmptyOrUnchangedOneSavesNothing)
{
    // The current name is "Work". Spaces, tabs, the no-break space and the em space are trimmed at
    // both ends, but a line feed is not, so "Line\n" is saved as typed. The comparison comes after
    // trimming and respects case: " Work\t" saves nothing, while "work" is a real change.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"  Office \t", "Office"}, {" Work\t", std::nullopt},    {"Work", std::nullopt}, {"   ", std::nullopt},
        {"", std::nullopt},        {"\u00A0Home\u2003", "Home"}, {"Line\n", "Line\n"},   {"work", "work"}};
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(PinboardRow::committedName(typed, "Work"), saved) << typed;
}

TEST(PinboardRowRules, ColoursFallBackToGraphiteAndReferencesNameOnlyOtherBoards)
{
    Pinboard board = manualBoard("Board", 1);
    // Tokens are matched in exact case, so "Teal" is as unknown as "mauve". Both fall back to
    // graphite, as does a board without a token.
    const std::vector<std::pair<std::optional<std::string>, TavloPinboardColor>> colours{{"teal", TavloPinboardColor::teal},
                                                                                         {std::nullopt, TavloPinboardColor::graphite},
                                                                                         {"Teal", TavloPinboardColor::graphite},
                                                                                         {"mauve", TavloPinboardColor::graphite}};
    for (const auto& [token, colour] : colours) {
        board.colorToken = token;
        EXPECT_EQ(PinboardRow::color(board), colour) << token.value_or("none");
    }

    const PinboardID other(UUID::random());
    const std::string otherText = other.uuid().uuidString();
    EXPECT_EQ(PinboardRow::reference(other), "tavlo-pinboard:" + otherText);
    // A reference needs the prefix and a complete UUID, whose letters may be in either case.
    // Dropping one character makes it invalid, and a board's reference to itself yields nothing,
    // so a row cannot be dropped on itself.
    const std::vector<std::pair<std::string, std::optional<PinboardID>>> references{
        {"tavlo-pinboard:" + otherText, other},
        {"tavlo-pinboard:" + QString::fromStdString(otherText).toLower().toStdString(), other},
        {"tavlo-pinboard:" + otherText.substr(1), std::nullopt},
        {PinboardRow::reference(board.id), std::nullopt}, // its own board
        {otherText, std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, named] : references)
        EXPECT_EQ(PinboardRow::droppedBoard(text, board.id), named) << text;
}

TEST_F(PinboardsSnippetsPaneTest, DropsMoveTheDraggedBoardToTheTargetsPlaceAndTextFromOutsideIsRefused)
{
    struct Case {
        std::size_t dragged;
        std::size_t target;
        std::vector<std::string> order;
    };
    // In each case the dragged board ends at the index the target had. Dragging D from 3 to B at 1
    // gives A, D, B, C, E with D at 1; dragging A from 0 to C at 2 gives B, C, A, D, E with A at
    // 2. This is why the side of the target depends on the direction.
    const std::vector<Case> cases{
        {3, 1, {"A", "D", "B", "C", "E"}}, // from below: before the target
        {0, 2, {"B", "C", "A", "D", "E"}}, // from above: after the target
        {4, 0, {"E", "A", "B", "C", "D"}},
        {0, 4, {"B", "C", "D", "E", "A"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.dragged * 10 + each.target);
        // Each case starts again from A to E and a new page, because the previous drop has
        // reordered the model.
        organization().pinboards.set(
            {manualBoard("A", 1), manualBoard("B", 2), manualBoard("C", 3), manualBoard("D", 4), manualBoard("E", 5)});
        std::unique_ptr<QWidget> page = boardsPage();
        const std::vector<PinboardRow*> listed = rows(*page);
        ASSERT_EQ(listed.size(), 5u);
        std::unique_ptr<QMimeData> data(PinboardRow::dragData(listed[each.dragged]->board().id));
        EXPECT_TRUE(data->formats().isEmpty()) << "nothing another application could read";
        EXPECT_EQ(drop(*listed[each.target], *data), std::pair(true, true));
        main.runUntilIdle();
        EXPECT_EQ(boardNames(), each.order);
    }

    std::unique_ptr<QWidget> page = boardsPage();
    PinboardRow* first = rows(*page).front();
    QMimeData text;
    // The text is a well-formed reference to another existing board, so the refusal comes from its
    // arriving as plain text and not from a bad id.
    text.setText(QString::fromStdString(PinboardRow::reference(rows(*page).back()->board().id)));
    EXPECT_EQ(drop(*first, text), std::pair(false, false));
    // Correct drag data is refused too when it names the row's own board.
    std::unique_ptr<QMimeData> own(PinboardRow::dragData(first->board().id));
    EXPECT_EQ(drop(*first, *own), std::pair(false, false));
}

TEST_F(PinboardsSnippetsPaneTest, RowsRenameOnReturnAndFocusOutAndMoveWithinTheirBounds)
{
    organization().pinboards.set({manualBoard("Work", 1), manualBoard("Home", 2)});
    std::unique_ptr<QWidget> page = boardsPage();
    std::vector<PinboardRow*> listed = rows(*page);
    ASSERT_EQ(listed.size(), 2u);
    // The first row cannot go up and the last cannot go down. With two boards each row has exactly
    // one arrow enabled.
    EXPECT_FALSE(listed[0]->findChild<QToolButton*>("settings.boards.moveUp")->isEnabled());
    EXPECT_TRUE(listed[0]->findChild<QToolButton*>("settings.boards.moveDown")->isEnabled());
    EXPECT_TRUE(listed[1]->findChild<QToolButton*>("settings.boards.moveUp")->isEnabled());
    EXPECT_FALSE(listed[1]->findChild<QToolButton*>("settings.boards.moveDown")->isEnabled());
    auto* colour = listed[0]->findChild<QToolButton*>("settings.boards.color");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(colour)->text(QAccessible::Value), "Graphite");

    QLineEdit* name = listed[0]->nameField();
    // Clears the field with a key press and types the text key by key, so the field sees edits as
    // from a user. Nothing is committed until Return or a loss of focus.
    const auto retype = [name](const QString& text) {
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, text);
    };
    retype("   ");
    QTest::keyClick(name, Qt::Key_Return);
    main.runUntilIdle();
    EXPECT_EQ(name->text(), "Work") << "a name of spaces is not saved";
    retype("  Office ");
    // Sent directly to the field, so the commit can be tested without a shown window or a second
    // widget to take the focus.
    QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason); // a click elsewhere commits too
    QApplication::sendEvent(name, &leaving);
    main.runUntilIdle();
    EXPECT_EQ(boardNames(), (std::vector<std::string>{"Office", "Home"}));

    // The rename changed the model, so the rows are fetched again before the next click.
    listed = rows(*page);
    listed[0]->findChild<QToolButton*>("settings.boards.moveDown")->click();
    main.runUntilIdle();
    EXPECT_EQ(boardNames(), (std::vector<std::string>{"Home", "Office"}));
}

TEST_F(PinboardsSnippetsPaneTest, ARowsShortcutOpensItsBoardAndBackspaceClearsIt)
{
    organization().pinboards.set({manualBoard("Work", 1)});
    std::unique_ptr<QWidget> page = boardsPage();
    // The key events below go to QApplication::focusWidget(), which is null unless the page is
    // shown and active. Pending events are processed so that the activation can take effect before
    // the recorder is clicked.
    page->show();
    page->activateWindow();
    QApplication::processEvents();
    PinboardRow* row = rows(*page).front();
    const HotkeyAction action = HotkeyAction::openPinboard(row->board().id);
    ShortcutRecorder* recorder = childrenOfType<ShortcutRecorder>(*row).front();
    // One key as the X server reports it: the Qt key, the modifiers held and the evdev code.
    const auto record = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, std::uint32_t evdev) {
        recorder->field()->click();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, evdev + 8, 0, 0);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, evdev + 8, 0, 0);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        main.runUntilIdle();
    };
    record(Qt::Key_K, Qt::ControlModifier | Qt::MetaModifier, 37);
    const ProfilesModel::HotkeyBindings bound = app->profiles->hotkeyBindings.get();
    // Stops the test here if nothing was stored, since at() below would throw for a missing
    // action.
    ASSERT_TRUE(bound.contains(action));
    EXPECT_EQ(recorder->combo(), bound.at(action)) << "the field shows what was stored";
    // Backspace without modifiers is not recorded as a shortcut but removes the binding, so the
    // action disappears from the map and the recorder has no combination left.
    record(Qt::Key_Backspace, {}, 14);
    EXPECT_FALSE(app->profiles->hotkeyBindings.get().contains(action));
    EXPECT_EQ(recorder->combo(), std::nullopt);
}

TEST_F(PinboardsSnippetsPaneTest, SnippetsImportOnlySnippetsFromTheChosenArchiveAndExportOnlyWhenThereAreSome)
{
    // The chooser holds a reference to this variable, so one page can first be cancelled and later
    // be given a path. It is declared before the page and therefore outlives it.
    std::optional<std::filesystem::path> answer;
    std::unique_ptr<QWidget> page = boardsPage([&answer](QWidget&, std::function<void(std::filesystem::path)> chosen) {
        if (answer)
            chosen(*answer);
    });
    auto* importButton = page->findChild<QPushButton*>("settings.boards.importSnippets.button");
    importButton->click();
    EXPECT_TRUE(openSheets<ArchiveImportSheet>(*page).empty()) << "a cancelled chooser opens no sheet";
    answer = "/nowhere/Tavlo Export.tavloarchive";
    importButton->click();
    const std::vector<ArchiveImportSheet*> imports = openSheets<ArchiveImportSheet>(*page);
    ASSERT_EQ(imports.size(), 1u);
    // The path is passed on to the sheet unchanged; the sheet opens with its request before the
    // archive has to exist.
    EXPECT_EQ(imports.front()->request(), (ArchiveImportRequest{*answer, true}));
    imports.front()->close();
    main.runUntilIdle();

    auto* exportButton = page->findChild<QPushButton*>("settings.boards.exportSnippets.button");
    const std::vector<Snippet> snippets = app->snippets->snippets.get();
    ASSERT_FALSE(snippets.empty());
    EXPECT_TRUE(exportButton->isEnabled());
    // The button follows the snippet list at once, with no runUntilIdle() in between. The saved
    // copy is put back afterwards, because a click on a disabled button would do nothing and no
    // export sheet would open.
    app->snippets->snippets.set({});
    EXPECT_FALSE(exportButton->isEnabled());
    app->snippets->snippets.set(snippets);
    exportButton->click();
    const std::vector<ExportSheet*> exports = openSheets<ExportSheet>(*page);
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports.front()->exportSelection(), DataTransferModel::ExportSelection::snippetsOnly());
}

TEST_F(PinboardsSnippetsPaneTest, DeletingAPinboardAsksWithItsCountAndCancelKeepsIt)
{
    organization().pinboards.set({manualBoard("Work", 1)});
    std::unique_ptr<QWidget> page = boardsPage();
    rows(*page).front()->findChild<QToolButton*>("remove")->click();
    QMessageBox* question = shownConfirmation(*page);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), "Delete this pinboard?");
    // The question appears before the clip count is known, so it starts with the message that has
    // no number. The queue is run only after this check; running it earlier could let the count
    // replace the text.
    EXPECT_EQ(question->informativeText(), "Its clips stay in the history.") << "until the count arrives";
    main.runUntilIdle();
    question->findChild<QPushButton*>("cancel")->click();
    main.runUntilIdle();
    EXPECT_EQ(boardNames(), std::vector<std::string>{"Work"});

    // This time the answer is given without waiting for the count: deleting does not depend on it.
    rows(*page).front()->findChild<QToolButton*>("remove")->click();
    shownConfirmation(*page)->findChild<QPushButton*>("confirm")->click();
    main.runUntilIdle();
    EXPECT_TRUE(boardNames().empty());
}

TEST(TagRowRules, ARenameToAnotherTagsNameInAnyCaseOffersAMerge)
{
    const Tag work{TagID(UUID::random()), "Work", std::nullopt};
    const Tag home{TagID(UUID::random()), "home", std::nullopt};
    const Tag homeAgain{TagID(UUID::random()), "HOME", std::nullopt};
    const Tag cafe{TagID(UUID::random()), "caf\u00E9", std::nullopt};
    const std::vector<Tag> tags{work, home, homeAgain, cafe};
    using Commit = TagRow::Commit;
    // Each row is the typed name, the outcome, the resulting name and the tag to merge into, for a
    // rename of "Work". "HoMe" matches both "home" and "HOME", and the earlier one is taken.
    // "CAFE" with a combining accent equals the stored precomposed "café" apart from case, while
    // "cafe" without the accent is a new name.
    const std::vector<std::tuple<std::string, Commit, std::string, std::optional<Tag>>> cases{
        {"  Work ", Commit::restore, "Work", std::nullopt},
        {" \t", Commit::restore, "Work", std::nullopt},
        {"work", Commit::save, "work", std::nullopt}, // its own name never clashes
        {"HoMe", Commit::offerMerge, "HoMe", home}, // the first match in the model's order
        {"cafe", Commit::save, "cafe", std::nullopt}, // accents count
        {"CAFE\u0301", Commit::offerMerge, "CAF\u00C9", cafe},
    };
    for (const auto& [typed, commit, name, into] : cases) {
        SCOPED_TRACE(typed);
        const TagRow::CommitOutcome outcome = TagRow::commit(typed, work, tags);
        EXPECT_EQ(outcome.commit, commit);
        // Restoring saves no name, so there is none to check. The others are compared in composed
        // form, because the outcome may hold the accent either as one code point or as a letter
        // with a combining mark.
        if (commit != Commit::restore) {
            EXPECT_EQ(QString::fromStdString(outcome.name).normalized(QString::NormalizationForm_C).toStdString(), name);
        }
        EXPECT_EQ(outcome.into, into);
    }
}

TEST_F(PinboardsSnippetsPaneTest, TagRowsCountMergeAfterAskingAndPutTheNameBackOnCancel)
{
    const Tag work{TagID(UUID::random()), "Work", std::nullopt};
    const Tag home{TagID(UUID::random()), "home", std::nullopt};
    organization().tags.set({work, home});
    // The tags are made up by this test, so their usage is set by hand as well: 1 checks the
    // singular and 1200 the grouping of digits.
    organization().tagUsage.set({{work.id, 1}, {home.id, 1200}});
    std::unique_ptr<QWidget> page = boardsPage();
    std::vector<TagRow*> listed = tagRows(*page);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->findChild<QLabel*>("count")->accessibleName(), "1 clip");
    EXPECT_EQ(listed[1]->findChild<QLabel*>("count")->text(), "1,200");
    EXPECT_EQ(listed[1]->findChild<QLabel*>("count")->accessibleName(), "1,200 clips");
    // The merge menu lists the other tags only; with two tags each row has a single candidate.
    const QList<QAction*> candidates = listed[0]->mergeMenu()->menu()->actions();
    ASSERT_EQ(candidates.size(), 1);
    EXPECT_EQ(candidates[0]->text(), "#home");

    QLineEdit* name = listed[0]->nameField();
    name->selectAll();
    // Typing replaces the selected name. The question then quotes the existing tag's spelling,
    // "home", and not the typed "HOME".
    QTest::keyClicks(name, "HOME");
    QTest::keyClick(name, Qt::Key_Return);
    QMessageBox* question = shownConfirmation(*page);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), "Merge \u201CWork\u201D into \u201Chome\u201D?");
    EXPECT_EQ(question->informativeText(), "A tag named \u201Chome\u201D already exists. 1 clip will be tagged \u201Chome\u201D.");
    question->findChild<QPushButton*>("cancel")->click();
    // Nothing was renamed in the model, so cancelling has to put the old name back into the field.
    EXPECT_EQ(name->text(), "Work");

    // The cancelled question left both tags in place, so the menu action fetched earlier still
    // applies and reaches the same merge by the other route.
    candidates[0]->trigger();
    question = shownConfirmation(*page);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->informativeText(), "1 clip will be tagged \u201Chome\u201D.") << "chosen in the menu: no sentence about the name";
    question->findChild<QPushButton*>("confirm")->click();
    main.runUntilIdle();
    ASSERT_EQ(organization().tags.get().size(), 1u);
    EXPECT_EQ(organization().tags.get().front().name, "home");

    // Sets the usage of the remaining tag to a known 2, which the delete question below must
    // quote. The row is then looked up again, since the merge removed the other one.
    organization().tagUsage.set({{home.id, 2}});
    listed = tagRows(*page);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(listed[0]->mergeMenu()->isEnabled()) << "no other tag to merge into";
    listed[0]->findChild<QToolButton*>("remove")->click();
    question = shownConfirmation(*page);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), "Delete the tag \u201Chome\u201D?");
    EXPECT_EQ(question->informativeText(), "The tag is removed from 2 clips.");
    question->findChild<QPushButton*>("confirm")->click();
    main.runUntilIdle();
    EXPECT_TRUE(organization().tags.get().empty());
}

} // namespace
} // namespace tavlo::settingsui
