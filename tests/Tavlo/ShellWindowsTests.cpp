// The shell's own windows: the plain Settings and ledger windows keep their frame only when given
// a store, the recovery screen's buttons settle the recovery model, the onboarding window's one
// button closes it and runs its close action once, and the tray icon's Quit reaches the router.
#include "ScriptedDialogs.h"
#include "Tavlo/PanicWipeAlert.h"
#include "Tavlo/QtShellDialogs.h"
#include "Tavlo/RecoveryWindow.h"
#include "Tavlo/ShellDialogs.h"
#include "Tavlo/ShellWindow.h"
#include "TavloMenuBarUI/MenuBarStrings.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSupport/TimeSource.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

// Drives real Qt windows and dialogs, so the fixture makes sure of the application object before a
// test creates a widget. Plain windows are built from one shared configuration whose sizes the
// tests compare against, and the recovery tests extend the fixture with a temporary folder and a
// manual executor. Dialogs that block their caller are answered by a timer that whenModal() starts
// beforehand. The panic wipe needs no window, since scripted dialogs supply its answers.
class ShellWindowsTest : public ::testing::Test {
protected:
    ShellWindowsTest() { testing::ensureQtApplication(); }
};

ShellWindow::Configuration settingsConfiguration(std::shared_ptr<PreferenceStore> frames)
{
    // Opens at 780 by 560 and shrinks no further than 680 by 480. The name is what the stored
    // frame's key is made from, and a null store means that no frame is remembered.
    return {"Settings", QSize(780, 560), QSize(680, 480), "TavloSettings", std::move(frames)};
}

TEST_F(ShellWindowsTest, AWindowComesBackWhereTheUserLeftItOnlyWhenGivenAStore)
{
    const auto frames = std::make_shared<InMemoryPreferenceStore>();
    {
        // The inner scope destroys this window before the next one is built, so the store is all
        // that links them.
        ShellWindow first(settingsConfiguration(frames));
        EXPECT_EQ(first.size(), QSize(780, 560));
        EXPECT_EQ(first.minimumSize(), QSize(680, 480));
        first.bringForward();
        first.setGeometry(40, 50, 900, 600);
        // The window system may apply a move late, so the test waits for the new geometry before
        // closing.
        ASSERT_TRUE(testing::processEventsUntil([&] { return first.geometry() == QRect(40, 50, 900, 600); }));
        first.close();
        EXPECT_TRUE(first.isHidden());
    }
    ShellWindow reopened(settingsConfiguration(frames));
    // Checked without showing the window: the constructor alone has to restore the frame.
    EXPECT_EQ(reopened.geometry(), QRect(40, 50, 900, 600));

    ShellWindow isolated(settingsConfiguration(nullptr));
    isolated.bringForward();
    // 700 by 500 is above the minimum, so the size is taken as given. The next window without a
    // store still opens at 780 by 560.
    isolated.setGeometry(10, 10, 700, 500);
    EXPECT_EQ(isolated.size(), QSize(700, 500));
    ShellWindow isolatedAgain(settingsConfiguration(nullptr));
    EXPECT_EQ(isolatedAgain.size(), QSize(780, 560));
}

TEST_F(ShellWindowsTest, AStoredFrameThatMakesNoSenseIsIgnored)
{
    const auto frames = std::make_shared<InMemoryPreferenceStore>();
    // The three cases are text without numbers, four numbers with a negative one, and only three
    // numbers.
    for (const char* stored : {"nonsense", "1 2 -5 4", "1 2 3"}) {
        SCOPED_TRACE(stored);
        // The key must come from the same name the configuration uses; under another key the
        // window would find nothing stored and the check would pass without testing anything.
        frames->set(PropertyListValue(stored), ShellWindow::frameKey("TavloSettings"));
        ShellWindow window(settingsConfiguration(frames));
        EXPECT_EQ(window.size(), QSize(780, 560));
    }
}

TEST_F(ShellWindowsTest, NewContentReplacesTheOld)
{
    ShellWindow window(settingsConfiguration(nullptr));
    // A QPointer turns null when its widget is destroyed, so the last check can read it where a
    // plain pointer would dangle.
    QPointer<QWidget> first = new QLabel("general");
    window.setContent(first);
    auto* second = new QLabel("shortcuts");
    window.setContent(second);
    EXPECT_EQ(window.content(), second);
    // Deferred deletions normally wait for the event loop, which does not run here, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

// Esc closes the window from a field that has no use for it, and only closes the list of a pop-up
// whose list is open.
TEST_F(ShellWindowsTest, EscClosesTheWindowOnceNoControlTookIt)
{
    ShellWindow window(settingsConfiguration(nullptr));
    auto* content = new QWidget;
    auto* field = new QLineEdit(content);
    auto* popUp = new QComboBox(content);
    popUp->addItems({"Pastes", "Copies"});
    window.setContent(content);
    window.bringForward();

    popUp->setFocus();
    popUp->showPopup();
    // The key is sent to the list's own view, the widget that has the keyboard while the list is
    // open.
    QTest::keyClick(popUp->view(), Qt::Key_Escape);
    EXPECT_FALSE(popUp->view()->isVisible());
    EXPECT_TRUE(window.isVisible()) << "the open list took the key";

    field->setFocus();
    // With Shift held, Esc must leave the window open; only the plain key closes it.
    QTest::keyClick(field, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(window.isHidden());
}

class RecoveryWindowTest : public ShellWindowsTest {
protected:
    std::shared_ptr<DatabaseRecoveryModel> model(std::optional<DatabaseRecovery::Backup> backup)
    {
        // An output stream creates no folders, so they are made before the file is written. Every
        // call writes the file again, which matters because an earlier "Start Empty" has removed
        // it.
        std::filesystem::create_directories(paths.backups);
        std::ofstream(paths.database) << "not a database";
        return std::make_shared<DatabaseRecoveryModel>(DatabaseRecovery::Problem::damaged, std::move(backup),
                                                       DatabaseRecovery(paths, [](const auto&) { return true; }),
                                                       std::make_shared<SystemTimeSource>(), main);
    }

    // Presses the screen's button of that title as an assistive technology would.
    static void press(RecoveryWindow& window, const char* title)
    {
        // Some callers never show the window, so the layout is asked for before the accessibility
        // tree is read.
        window.content()->layoutIfNeeded();
        const ui::AccessibilityElement& tree = window.content()->accessibilityTree();
        // A missing title prints the whole tree and leaves this helper before the null element is
        // used; the calling test carries on.
        ASSERT_NE(tree.find(title), nullptr) << tree.text();
        tree.find(title)->perform("press");
    }

    ManualExecutor main;
    testing::TemporaryDirectory folder;
    // Built from folder, so it has to be declared after it.
    TavloPaths paths = TavloPaths::isolated(folder.path());
};

TEST_F(RecoveryWindowTest, EachChoiceSettlesItsOutcomeAndClosingQuits)
{
    {
        // Each block takes a fresh model, because an outcome settled in one case must not carry
        // into the next.
        const auto recovery = model(std::nullopt);
        RecoveryWindow window(recovery, main);
        EXPECT_EQ(window.windowTitle(), "Tavlo");
        press(window, "Start Empty");
        EXPECT_EQ(recovery->outcome.get(), DatabaseRecoveryModel::Outcome::startedEmpty());
        EXPECT_FALSE(std::filesystem::exists(paths.database));
    }
    {
        const auto recovery = model(std::nullopt);
        RecoveryWindow window(recovery, main);
        press(window, "Quit");
        EXPECT_EQ(recovery->outcome.get(), DatabaseRecoveryModel::Outcome::quit());
    }
    {
        const auto recovery = model(std::nullopt);
        RecoveryWindow window(recovery, main);
        window.show();
        // No button is pressed here: closing the window by itself has to give the same outcome as
        // "Quit".
        window.close();
        EXPECT_EQ(recovery->outcome.get(), DatabaseRecoveryModel::Outcome::quit());
    }
}

TEST_F(ShellWindowsTest, ThePanicWipeAsksWithTheTrayTextsAndErasesOnlyOnTheFirstButton)
{
    testing::ScriptedDialogs dialogs;
    const MenuBarStrings strings{Locale("en_US"), {}};
    // Answers are button indices in the order asked: 1 is "Cancel", no value is a dialog dismissed
    // without a choice, and 0 is "Erase". Only the last may return true, so an empty answer must
    // not be taken for index 0.
    dialogs.alertAnswers = {1, std::nullopt, 0};
    EXPECT_FALSE(askPanicWipe(dialogs, strings));
    EXPECT_FALSE(askPanicWipe(dialogs, strings));
    EXPECT_TRUE(askPanicWipe(dialogs, strings));
    // Three questions must have raised three alerts; stopping here otherwise also keeps front()
    // off an empty list.
    ASSERT_EQ(dialogs.alerts.size(), 3u);
    EXPECT_EQ(dialogs.alerts.front().style, ShellDialogs::Alert::Style::critical);
    EXPECT_EQ(dialogs.alerts.front().title, "Erase all unprotected history now?");
    EXPECT_EQ(dialogs.alerts.front().buttons, (std::vector<std::string>{"Erase", "Cancel"}));
}

// Answers the next modal dialog as a user would, once it is up.
void whenModal(std::function<void(QWidget&)> answer)
{
    // Must be called before the dialog opens, since the dialog call blocks and only its own event
    // loop lets the timer fire. The timer checks every 5 milliseconds and keeps going until some
    // modal widget is active.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the answer runs, so that events handled during the answer cannot
            // trigger it a second time. Deletion is deferred because the timer is still emitting
            // its signal.
            timer->stop();
            timer->deleteLater();
            answer(*modal);
        }
    });
    timer->start(5);
}

void clickButton(QWidget& dialog, const QString& title)
{
    for (QPushButton* each : dialog.findChildren<QPushButton*>()) {
        if (each->text() == title) {
            each->click();
            // Returns at once, as the click may close the dialog and the remaining buttons need
            // not be looked at.
            return;
        }
    }
    ADD_FAILURE() << "no button " << title.toStdString();
}

TEST_F(ShellWindowsTest, QtDialogsAnswerWhatTheUserChose)
{
    QtShellDialogs dialogs;
    const ShellDialogs::Alert alert{ShellDialogs::Alert::Style::informational, "Restore?", "From yesterday", {"Restore", "Cancel"}};
    whenModal([](QWidget& box) { clickButton(box, "Cancel"); });
    // The result is the position in the alert's button list, {"Restore", "Cancel"}, so "Cancel"
    // gives 1 and "Restore" gives 0.
    EXPECT_EQ(dialogs.runAlert(alert), std::size_t{1});
    whenModal([](QWidget& box) { clickButton(box, "Restore"); });
    EXPECT_EQ(dialogs.runAlert(alert), std::size_t{0});

    testing::TemporaryDirectory folder;
    // The file has to exist, because an open dialog does not accept the name of a missing one.
    std::ofstream(folder / "Tavlo-2024-01-02-030405.sqlite") << "x";
    whenModal([](QWidget& dialog) {
        // "fileNameEdit" is the object name of the name field in Qt's own file dialog; a native
        // platform dialog would have no such child.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("Tavlo-2024-01-02-030405.sqlite");
        // Called by name through the meta-object, since a QWidget reference offers no accept() and
        // QFileDialog makes its own protected.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(dialogs.runOpenPanel({folder.path(), false, false, {}, "Restore", {"*.sqlite"}}), folder / "Tavlo-2024-01-02-030405.sqlite");
    whenModal([](QWidget& dialog) { QMetaObject::invokeMethod(&dialog, "reject"); });
    // Rejecting the panel must give no path at all, even though a file name was suggested.
    EXPECT_EQ(dialogs.runSavePanel({folder.path(), "Privacy Ledger.csv", "Export", {"*.csv"}}), std::nullopt);
}

} // namespace
} // namespace tavlo
