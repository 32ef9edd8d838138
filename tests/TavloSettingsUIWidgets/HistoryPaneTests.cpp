/*
 * Drives the history settings page and the sheet that erases history, and compares what they show
 * with what ends up stored. The fixture puts a known retention policy into the preferences before
 * it builds the page, so the pickers start without a limit. Changes then come from both sides:
 * through the preferences, to see the page follow, and through the page's controls, to see the
 * policy change at once or wait for a confirmation. The last two tests need no page and work on
 * the typed word and the erase sheet directly.
 */
#include "SettingsPaneTesting.h"
#include "SettingsWindowTesting.h"

#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/EraseHistorySheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tavlo::settingsui {
namespace {

constexpr Duration day = Duration::seconds(86400);

class HistoryPaneTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        // Set before the page is built, so it opens on this policy. The tests rely on the general
        // age and the count starting without a limit.
        app->preferences->retention.set(RetentionPolicy{.sensitiveMaxAge = RetentionPolicy::defaultSensitiveMaxAge});
        page = makePage(SettingsPane::history);
        page->show();
    }
    RetentionPolicy stored() const { return app->preferences->retention.get(); }
    // Copies the stored policy, edits the copy and sets it back whole, so fields the edit leaves
    // alone keep their values. The page learns of the change from the preference, not from one of
    // its own controls.
    void editStored(const std::function<void(RetentionPolicy&)>& edit)
    {
        RetentionPolicy policy = stored();
        edit(policy);
        app->preferences->retention.set(policy);
    }
    // Finds an item of the add menu by its visible text. An unknown name records a failure and
    // gives null, and the caller triggers the result without a check, so pass a name the menu
    // offers.
    QAction* addKindAction(const QString& name)
    {
        auto* add = findSettingsAnchor(*page, "settings.history.perType")->findChild<QToolButton*>("add");
        for (QAction* action : add->menu()->actions()) {
            if (action->text() == name)
                return action;
        }
        ADD_FAILURE() << "no add item " << name.toStdString();
        return nullptr;
    }

    // Declared in the derived fixture, so the page is destroyed before the inherited members it
    // was built from.
    std::unique_ptr<QWidget> page;
};

TEST_F(HistoryPaneTest, PickersShowTheChoiceThatReachesTheStoredLimit)
{
    auto* keepFor = controlOf<QComboBox>(*page, "settings.history.keepFor");
    auto* keepAtMost = controlOf<QComboBox>(*page, "settings.history.keepAtMost");
    EXPECT_EQ(keepFor->currentText(), "Forever");
    EXPECT_EQ(keepAtMost->currentText(), "No Limit");
    // An age between two choices shows as the longer one: 7200 seconds is two hours and shows "8
    // Hours", and ten days shows "1 Month". 400 days is past the finite choices and shows
    // "Forever".
    const std::vector<std::pair<std::int64_t, QString>> ages{{7200, "8 Hours"}, {10 * 86400, "1 Month"}, {400 * 86400, "Forever"}};
    for (const auto& [seconds, shown] : ages) {
        editStored([seconds](RetentionPolicy& policy) { policy.maxAge = Duration::seconds(seconds); });
        EXPECT_EQ(keepFor->currentText(), shown) << seconds;
    }
    // Counts round up in the same way: 1 shows as 1,000 and 5000 as 10,000, while 250000 is above
    // the finite choices and shows "No Limit".
    const std::vector<std::pair<std::int64_t, QString>> counts{{1, "1,000 Clips"}, {5000, "10,000 Clips"}, {250000, "No Limit"}};
    for (const auto& [count, shown] : counts) {
        editStored([count](RetentionPolicy& policy) { policy.maxCount = count; });
        EXPECT_EQ(keepAtMost->currentText(), shown) << count;
    }
}

TEST_F(HistoryPaneTest, AStricterAgeWaitsForTheConfirmationWhileThePickerKeepsTheStoredChoice)
{
    auto* keepFor = controlOf<QComboBox>(*page, "settings.history.keepFor");
    // Emitting the signal runs the pane's handler for entry 3 but does not move the combo box
    // itself. The "1 Week" expected further down therefore has to come from the pane following the
    // stored value.
    keepFor->activated(3); // one week
    QMessageBox* box = shownConfirmation(*page);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Keep less history?");
    // Lets queued work finish first, so a clip count that arrived late would show up in the text
    // checked next.
    main.runUntilIdle();
    EXPECT_EQ(box->informativeText(), "Clips outside the new limits are deleted now and cannot be brought back.")
        << "no count without a library: the message alone";
    EXPECT_EQ(stored().maxAge, std::nullopt);
    EXPECT_EQ(keepFor->currentText(), "Forever");

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(shownConfirmation(*page), nullptr);
    EXPECT_EQ(stored().maxAge, std::nullopt) << "cancelled: nothing stored";

    keepFor->activated(3);
    shownConfirmation(*page)->findChild<QPushButton*>("confirm")->click();
    EXPECT_EQ(stored().maxAge, Duration::seconds(604800));
    EXPECT_EQ(keepFor->currentText(), "1 Week");
    keepFor->activated(7); // forever
    EXPECT_EQ(shownConfirmation(*page), nullptr) << "more lenient: stored at once";
    EXPECT_EQ(stored().maxAge, std::nullopt);
}

// The question repeats its text as the window title, which the window manager draws in bold
// beside the frame's own buttons: the box is wide enough for the whole title.
TEST_F(HistoryPaneTest, AForgetQuestionIsWideEnoughForItsWholeWindowTitle)
{
    for (const char* choice : {"forget.fiveMinutes", "forget.fifteenMinutes"}) {
        SCOPED_TRACE(choice);
        auto* forget = page->findChild<QPushButton*>(choice);
        ASSERT_NE(forget, nullptr);
        forget->click();
        main.runUntilIdle();
        QMessageBox* box = shownConfirmation(*page);
        ASSERT_NE(box, nullptr);
        // Measures the title in a bold copy of the box's own font and asks for more than 100
        // pixels beyond it, which leaves room for the frame's buttons.
        QFont bold = box->font();
        bold.setBold(true);
        EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 100) << box->windowTitle().toStdString();
        // The first question has to be gone before the next turn, or the lookup could find it
        // again instead of the second one.
        QTest::keyClick(box, Qt::Key_Escape);
        main.runUntilIdle();
    }
}

TEST_F(HistoryPaneTest, AKindAddedAtAWeekAsksOnlyWhereItIsShorterThanTheGeneralAge)
{
    struct Case {
        std::optional<Duration> general;
        bool asks;
    };
    // A new kind starts at one week. Without a general age that is stricter, so it asks; against
    // one day it is longer, so it does not; against 2592000 seconds, which is 30 days, it is
    // stricter again.
    for (const Case& item : {Case{std::nullopt, true}, Case{day, false}, Case{Duration::seconds(2592000), true}}) {
        editStored([&item](RetentionPolicy& policy) {
            policy.maxAge = item.general;
            policy.perKindMaxAge.clear();
        });
        // Rows taken out by the reset are deleted through the event loop. Running those deletions
        // now keeps later lookups by name from finding a dead row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        addKindAction("Images")->trigger();
        QMessageBox* box = shownConfirmation(*page);
        EXPECT_EQ(box != nullptr, item.asks);
        if (box)
            box->findChild<QPushButton*>("confirm")->click();
        // Both paths end in the same map, one week for images and nothing else, whether or not a
        // question came first.
        EXPECT_EQ(stored().perKindMaxAge, (std::map<ContentKind, Duration>{{ContentKind::image, Duration::seconds(604800)}}));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* row = findSettingsAnchor(*page, "settings.history.perType")->findChild<QWidget*>("image");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findChild<QComboBox*>()->currentText(), "1 Week");
    EXPECT_EQ(row->findChild<QToolButton*>("remove")->accessibleName(), "Remove Images");
    row->findChild<QToolButton*>("remove")->click();
    EXPECT_EQ(shownConfirmation(*page), nullptr) << "removing is saved without a question, although the general age is shorter";
    EXPECT_TRUE(stored().perKindMaxAge.empty());
}

TEST(EraseHistoryWord, MatchesInAnyCaseAccentWidthOrTurkishIWithBlanksAround)
{
    struct Case {
        const char* typed;
        const char* word;
        bool matches;
    };
    // Case, accents, full-width letters and the dotted and dotless Turkish i are ignored, and so
    // are spaces and tabs at the ends. A line break is not trimmed, a missing letter or an added
    // full stop fails, and empty input does not match.
    const std::vector<Case> cases{
        {"erase", "erase", true},      {"ERASE", "erase", true},    {"éràse", "erase", true}, {"ｅｒａｓｅ", "erase", true},
        {" \terase\t", "erase", true}, {"SİL", "sil", true},        {"sıl", "SIL", true},     {"eras", "erase", false},
        {"erase.", "erase", false},    {"erase\n", "erase", false}, {"", "erase", false},
    };
    for (const Case& item : cases)
        EXPECT_EQ(erasesWithWord(item.typed, item.word), item.matches) << item.typed;
}

TEST(EraseHistorySheet, ErasingProtectedClipsWaitsForTheWordAndTheButtonStaysOffOnceStarted)
{
    testing::ensureQtApplication();
    std::vector<bool> erased;
    std::function<void()> finish;
    auto parent = std::make_unique<QWidget>();
    QDialog* sheet = makeEraseHistorySheet(parent.get(), Locale("en_US"), [&](bool all, std::function<void()> done) {
        erased.push_back(all);
        // Keeps the completion callback instead of calling it. The erase stays unfinished until
        // the test calls finish, which makes the state in between observable.
        finish = std::move(done);
    });
    sheet->show();
    auto* confirm = sheet->findChild<QPushButton*>("confirm");
    EXPECT_TRUE(confirm->isEnabled()) << "unprotected clips only: no word needed";
    sheet->findChild<QCheckBox*>()->setChecked(true);
    EXPECT_FALSE(confirm->isEnabled());
    // The capital letter and the trailing space show that the field uses the lenient comparison
    // tested above.
    QTest::keyClicks(sheet->findChild<QLineEdit*>(), "Erase ");
    EXPECT_TRUE(confirm->isEnabled());
    confirm->click();
    EXPECT_EQ(erased, std::vector<bool>{true});
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_TRUE(sheet->isVisible()) << "open until the erase returns";
    finish();
    EXPECT_FALSE(sheet->isVisible());
}

} // namespace
} // namespace tavlo::settingsui
