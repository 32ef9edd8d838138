// The library recovery screen over a real recovery model in a temporary folder: what it says for
// each problem, which keys answer, a failed restore, and the backup's date in the view's locale.
#include "TavloOnboardingUI/DatabaseRecoveryView.h"
#include "TavloOnboardingUI/OnboardingLocalizer.h"

#include "TavloAppCore/DatabaseRecoveryModel.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/TimeSource.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

namespace tavlo {
namespace {

using Problem = DatabaseRecovery::Problem;
using Outcome = DatabaseRecoveryModel::Outcome;

// Each test calls model() for a problem, show() to build the screen over it, then key() or an
// accessibility press to act. Work queued on main runs only when something drains it, which show()
// and key() do themselves. After a press the test has to do it if the result arrives through the
// queue.
class DatabaseRecoveryViewTest : public ::testing::Test {
protected:
    // Over a sound library in the folder, for the repair to rebuild; an unwritable library's
    // folder may not be written.
    std::shared_ptr<DatabaseRecoveryModel> model(Problem problem, bool withBackup)
    {
        std::filesystem::create_directories(paths.backups);
        // Some tests call this more than once in the same folder, so the old file goes first and
        // each model starts over a new, empty library.
        std::filesystem::remove(paths.database);
        // Opening creates the file, and reset() closes it at once so that the model does not find
        // it held open.
        TavloDatabase::open(paths.database, false).reset();
        // The file named here is never created, so an attempt to restore it fails, which the tests
        // rely on. The time, in milliseconds, is the one in the file name: 2024-01-02 03:04:05
        // UTC.
        std::optional<DatabaseRecovery::Backup> backup;
        if (withBackup)
            backup = DatabaseRecovery::Backup{paths.backups / "Tavlo-2024-01-02-030405.sqlite", Timestamp(1'704'164'645'000)};
        // The problem is handed in and not detected: the library on disk is sound in each case.
        return std::make_shared<DatabaseRecoveryModel>(problem, std::move(backup),
                                                       DatabaseRecovery(
                                                           paths, [](const auto&) { return true; },
                                                           [problem](const TavloPaths&) {
                                                               // Kept in step with the problem: only an unwritable
                                                               // library reports a folder without permission, so
                                                               // repair and restore are not refused in the other
                                                               // cases.
                                                               return problem == Problem::unwritable
                                                                   ? std::optional(DatabaseRecovery::Unwritable::noPermission)
                                                                   : std::nullopt;
                                                           }),
                                                       std::make_shared<SystemTimeSource>(), main);
    }

    // Replaces the tree of an earlier call. It lays out twice because work queued by the first
    // pass runs in between and may change what is shown.
    ui::ViewTree& show(std::shared_ptr<DatabaseRecoveryModel> recovery)
    {
        tree_ = std::make_unique<ui::ViewTree>(DatabaseRecoveryView{std::move(recovery)}, main, measurer_,
                                               ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        tree_->layout({std::nullopt, std::nullopt});
        main.runUntilIdle();
        tree_->layout({std::nullopt, std::nullopt});
        return *tree_;
    }

    // Returns whether the screen handled the key. The queue is drained and the layout renewed
    // before it returns, so the caller can look at the result directly. The router is new for each
    // press, so none of its state carries over.
    bool key(ui::KeyPress::Key key)
    {
        ui::EventRouter router(*tree_);
        const bool handled = router.keyPressed(ui::KeyPress{key});
        main.runUntilIdle();
        tree_->layout({std::nullopt, std::nullopt});
        return handled;
    }

    // The tree goes first, then whatever its removal left on the queue is run while the folder and
    // the executor still exist. Left to the members' own destruction, that queued work would not
    // be run here.
    ~DatabaseRecoveryViewTest() override
    {
        tree_.reset();
        main.runUntilIdle();
    }

    ManualExecutor main;
    testing::TemporaryDirectory folder;
    // Derived from folder, so it must be declared after it.
    TavloPaths paths = TavloPaths::isolated(folder.path());
    std::unique_ptr<ui::ViewTree> tree_;

private:
    inline static const ui::FixedAdvanceMeasurer measurer_;
};

TEST_F(DatabaseRecoveryViewTest, TheScreenNamesTheProblemAndOffersRepairFirstOnlyForDamage)
{
    struct Case {
        Problem problem;
        bool backup;
        const char* title;
        std::vector<std::string> paragraphStarts;
        std::vector<const char*> buttons;
    };
    const std::string folderText = paths.applicationSupport.string();
    // One row for each problem: the title, how each paragraph begins, and the buttons from left to
    // right. The order of the buttons in a row is itself checked.
    for (const Case& test : {
             Case{Problem::damaged,
                  true,
                  "Tavlo's library is damaged",
                  {"Your clipboard history is damaged and cannot be opened.", "Repair builds a new library",
                   "The newest sound backup is from ", "The previous files stay on disk"},
                  {"Quit", "Repair", "Restore Backup", "Start Empty"}},
             Case{Problem::missing,
                  false,
                  "Tavlo's library is missing",
                  {"Your clipboard history is missing, but backups of it exist.", "There is no sound backup to restore.",
                   "The previous files stay on disk"},
                  {"Quit", "Start Empty"}},
             Case{Problem::unwritable,
                  false,
                  "Tavlo cannot write to its library",
                  {"Tavlo may not write to the folder that holds your clipboard history: " + folderText + ".",
                   "Your history has not been changed."},
                  {"Quit", "Try Again"}},
         }) {
        SCOPED_TRACE(test.title);
        const auto recovery = model(test.problem, test.backup);
        show(recovery);
        const ui::AccessibilityElement elements = tree_->accessibility();
        ASSERT_NE(elements.find(test.title), nullptr) << elements.text();
        EXPECT_EQ(elements.find(test.title)->role, ui::AccessibilityRole::heading);
        // Asked for with the locale that show() gives the view, so these are the words for the
        // same language.
        const std::vector<std::string> paragraphs =
            DatabaseRecoveryView::paragraphs(*recovery, OnboardingLocalizer::standard(Locale("en_US")));
        // The counts must match before the loop uses one index for both lists. Only beginnings are
        // compared, since the backup's date depends on the time zone, which this test does not
        // set.
        ASSERT_EQ(paragraphs.size(), test.paragraphStarts.size());
        for (std::size_t index = 0; index < paragraphs.size(); ++index)
            EXPECT_TRUE(paragraphs[index].starts_with(test.paragraphStarts[index])) << paragraphs[index];
        // Below any position on the screen, so the first button passes even when it sits at 0.
        double previousX = -1;
        // Goes through all five labels and not just the expected ones, so a button that should be
        // absent fails too, such as "Try Again" on a damaged library.
        for (const char* button : {"Quit", "Repair", "Restore Backup", "Start Empty", "Try Again"}) {
            const bool shown = std::find(test.buttons.begin(), test.buttons.end(), std::string_view(button)) != test.buttons.end();
            EXPECT_EQ(elements.find(button) != nullptr, shown) << button;
        }
        for (const char* button : test.buttons) {
            const double x = elements.find(button)->frame.minX();
            EXPECT_GT(x, previousX) << button << " follows the one before it";
            previousX = x;
        }
    }
}

TEST_F(DatabaseRecoveryViewTest, ReturnRepairsAndTheScreenSaysWhatCameBackBeforeItGoesOn)
{
    const auto recovery = model(Problem::damaged, true);
    show(recovery);
    EXPECT_TRUE(key(ui::KeyPress::Key::enter)) << "Repair is the default";
    // key() has already drained main, so a repair that is still running is doing its work
    // elsewhere.
    EXPECT_TRUE(recovery->isRepairing.get());
    EXPECT_EQ(tree_->accessibility().find("Start Empty"), nullptr) << "no other choice while the repair runs";
    // Escape counts as handled during the repair even though it changes nothing.
    EXPECT_TRUE(key(ui::KeyPress::Key::escape));
    EXPECT_EQ(recovery->outcome.get(), std::nullopt) << "nor quitting";
    // The repair finishes on another thread but hands its result over through main, so the queue
    // has to be drained again and again. Merely waiting would never see the flag change.
    while (recovery->isRepairing.get()) {
        main.runUntilIdle();
        std::this_thread::yield();
    }
    // The loop drains the queue without a layout, so the screen has to be laid out before it is
    // examined.
    tree_->layout({std::nullopt, std::nullopt});
    ASSERT_TRUE(recovery->repaired.get()) << (recovery->issue.get() ? recovery->issue.get()->detail.value_or("") : "");
    // Both numbers are 0 because model() creates a library without clips. An empty library that
    // was repaired counts as a success.
    EXPECT_EQ(DatabaseRecoveryView::repairedText(*recovery, OnboardingLocalizer::standard(Locale("en_US"))),
              "Repair gave back 0 of 0 clips. The damaged library is kept in the Backups folder.");
    // find() on a dump throws when the identifier is absent, so not throwing means the text is on
    // the screen.
    EXPECT_NO_THROW(tree_->dump().find("recovery.repaired"));
    EXPECT_EQ(tree_->accessibility().find("Restore Backup"), nullptr);
    // The same key that started the repair now accepts its result: only this second press sets the
    // outcome.
    EXPECT_TRUE(key(ui::KeyPress::Key::enter));
    ASSERT_TRUE(recovery->outcome.get());
    EXPECT_EQ(recovery->outcome.get()->kind, Outcome::Kind::repaired);
}

// A repair that gives back none of the clips a library held never ends there: the screen says the
// damaged library is kept and offers the backup, or says there is none.
TEST_F(DatabaseRecoveryViewTest, ARepairThatGaveBackNothingOffersTheBackupBesideContinue)
{
    // The expected text contains the backup's local time, so the zone is fixed.
    testing::ScopedEnvironment environment;
    environment.set("TZ", "UTC");
    const OnboardingLocalizer localizer = OnboardingLocalizer::standard(Locale("en_US"));
    for (const bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without one");
        const auto recovery = model(Problem::damaged, withBackup);
        // The result is set directly and no repair runs. With nullopt in the last field the text
        // says "0 clips" and not "0 of 0 clips". It is set before show(), so the first layout
        // already has it.
        recovery->repaired.set(LibraryRepair::Result{LibraryRepair::Method::salvaged, 0, std::nullopt});
        show(recovery);
        // The character before AM is a narrow no-break space. An ordinary space in the expected
        // text would not match.
        EXPECT_EQ(DatabaseRecoveryView::repairedText(*recovery, localizer),
                  withBackup ? "Repair gave back 0 clips. The damaged library is kept in the Backups folder. Restore Backup brings back "
                               "your history as it was on January 2, 2024 at 3:04\u202FAM."
                             : "Repair gave back 0 clips. The damaged library is kept in the Backups folder. There is no sound backup to "
                               "restore.");
        const ui::AccessibilityElement elements = tree_->accessibility();
        ASSERT_EQ(elements.find("Restore Backup") != nullptr, withBackup) << elements.text();
        ASSERT_NE(elements.find("Continue"), nullptr);
        if (!withBackup)
            continue;
        EXPECT_LT(elements.find("Restore Backup")->frame.minX(), elements.find("Continue")->frame.minX());
        // The staged backup does not exist: the restore is tried and fails, and Continue stays.
        elements.find("Restore Backup")->perform("press");
        // The press only queues the restore, so its failure is recorded once main has run.
        main.runUntilIdle();
        EXPECT_EQ(recovery->issue.get() ? recovery->issue.get()->detail : std::nullopt, "restoreFailed");
        // Return means Continue here even though a backup is offered, and the failed restore does
        // not take that away: the outcome is still the repair.
        EXPECT_TRUE(key(ui::KeyPress::Key::enter));
        EXPECT_EQ(recovery->outcome.get() ? std::optional(recovery->outcome.get()->kind) : std::nullopt, Outcome::Kind::repaired);
    }
}

TEST_F(DatabaseRecoveryViewTest, EscapeQuitsAndAFailedRestoreShowsTheErrorAboveTheButtons)
{
    const auto missing = model(Problem::missing, false);
    show(missing);
    // The return value matters: an unbound key must be reported as not handled, besides leaving
    // the outcome unset.
    EXPECT_FALSE(key(ui::KeyPress::Key::enter)) << "nothing is bound to Return without a backup or a repair";
    EXPECT_EQ(missing->outcome.get(), std::nullopt);
    EXPECT_TRUE(key(ui::KeyPress::Key::escape));
    EXPECT_EQ(missing->outcome.get(), Outcome::quit());

    // A backup that is gone fails to restore: the error shows between the heading and the buttons,
    // and the user can still choose another way.
    const auto withBackup = model(Problem::missing, true);
    show(withBackup);
    // Looked for before the restore as well, so finding it later shows that the failure put it
    // there.
    EXPECT_THROW(tree_->dump().find("recovery.error"), std::out_of_range);
    // With a backup and no repair on offer, Return is bound to the restore. It counts as handled
    // although the restore fails, and the outcome stays open.
    EXPECT_TRUE(key(ui::KeyPress::Key::enter));
    EXPECT_EQ(withBackup->outcome.get(), std::nullopt);
    // A dump taken before the key press would not contain the error, so a new one is needed.
    // Vertical positions grow downwards: heading, then error, then buttons.
    const ui::LayoutDump dump = tree_->dump();
    EXPECT_GT(dump.find("recovery.error").frame.minY(), dump.find("onboarding.heading").frame.maxY());
    EXPECT_LT(dump.find("recovery.error").frame.maxY(), dump.find("recovery.quit").frame.minY());
    tree_->accessibility().find("Start Empty")->perform("press");
    EXPECT_EQ(withBackup->outcome.get(), Outcome::startedEmpty());
}

// The same instant is written in two languages: English uses a 12-hour clock without a leading
// zero, German a 24-hour clock with one, and neither shows the 5 seconds.
TEST_F(DatabaseRecoveryViewTest, TheBackupDateFollowsTheLocale)
{
    testing::ScopedEnvironment environment;
    // The text is in local time: in a zone five hours behind UTC the same instant would read
    // January 1 at 10:04 PM.
    environment.set("TZ", "UTC");
    // 2024-01-02 03:04:05 UTC: a long date and a short time.
    EXPECT_EQ(DatabaseRecoveryView::backupDateText(1'704'164'645'000, Locale("en_US")), "January 2, 2024 at 3:04\u202FAM");
    EXPECT_EQ(DatabaseRecoveryView::backupDateText(1'704'164'645'000, Locale("de_DE")), "2. Januar 2024 um 03:04");
}

} // namespace
} // namespace tavlo
