// The check of the whole library after a launch: at once after a run that did not end cleanly,
// otherwise weekly, in quiet moments only, and remembered once passed.
#include "TavloStorage/Clips/ClipTesting.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/DatabaseError.h"
#include "TavloStorage/LaunchIntegrityCheck.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <optional>

namespace tavlo::testing {
namespace {

using Timing = LaunchIntegrityCheck::Timing;

// Follows the launch check from deciding when it is due, through running it in slices, to
// remembering that it passed. `timingAfterLaunch` is a plain function of the last run's end, the
// last pass and the current time, so a table of cases covers it. The check itself runs as a
// detached task on a manual executor and moves only when a test advances the virtual clock. A pass
// is kept in a mark beside the library, which `lastPassed` accepts only while it is readable and
// belongs to that very file.
TEST(LibraryCheckTiming, AfterAnUncleanRunAtOnceOtherwiseWeeklyInQuietMoments)
{
    const Timestamp now(1'800'000'000'000);
    const Duration week = LaunchIntegrityCheck::interval;
    struct Case {
        const char* name;
        bool previousRunUnclean;
        std::optional<Timestamp> lastPassed;
        Timing timing;
    };
    // An unclean run outweighs a recent pass. The interval is inclusive: exactly one week is due,
    // one second less is not. A mark two days ahead counts as due, because treating it as recent
    // would put the next check off for nine days.
    const Case cases[] = {
        {"an unclean run, checked yesterday", true, now.advanced(Duration::days(-1)), Timing::now},
        {"never checked", false, std::nullopt, Timing::inQuietMoments},
        {"checked yesterday", false, now.advanced(Duration::days(-1)), Timing::notDue},
        {"checked a week ago", false, now.advanced(-week), Timing::inQuietMoments},
        {"checked just under a week ago", false, now.advanced(-week + Duration::seconds(1)), Timing::notDue},
        {"a mark from the future (the clock was set back)", false, now.advanced(Duration::days(2)), Timing::inQuietMoments},
    };
    for (const Case& testCase : cases) {
        // Names the case in a failure message, since all cases share one assertion.
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(LaunchIntegrityCheck::timingAfterLaunch(testCase.previousRunUnclean, testCase.lastPassed, now), testCase.timing);
    }
}

// Runs the check and stores its outcome where the test can poll it. The path, callback and shared
// pointer are taken by value because the task is detached and outlives the call that made it; the
// clock and executor are plain pointers and must outlive the task.
Task<void> checkInto(std::filesystem::path library, VirtualClock* clock, ManualExecutor* executor,
                     std::function<Duration()> waitBeforeSlice, std::shared_ptr<std::optional<LaunchIntegrityCheck::Outcome>> outcome,
                     bool withFullTextIndex = false)
{
    *outcome = co_await LaunchIntegrityCheck::run(
        std::move(library), clock, executor, [] { return true; }, std::move(waitBeforeSlice), withFullTextIndex);
}

class LibraryCheckTest : public ClipRepositoryTest { };

TEST_F(LibraryCheckTest, SlicesWaitForQuietAndAPassedCheckIsRemembered)
{
    for (int n = 0; n < 20; ++n)
        ingest(textCopy("a clip to check " + std::to_string(n)));
    library.settle();
    const std::filesystem::path file = library.paths.database;
    EXPECT_EQ(LaunchIntegrityCheck::lastPassed(file), std::nullopt);

    // Busy until a minute from now: every slice waits for the quiet.
    const Duration quietAt = library.clock.now() + Duration::minutes(1);
    // Empty means still running. Sharing the ownership keeps the slot valid for the task however
    // the test ends.
    auto outcome = std::make_shared<std::optional<LaunchIntegrityCheck::Outcome>>();
    spawnDetached(
        library.executor,
        checkInto(
            file, &library.clock, &library.executor, [&] { return std::max(Duration::zero(), quietAt - library.clock.now()); }, outcome));
    library.executor.runUntilIdle();
    library.clock.advance(Duration::seconds(59), library.executor);
    EXPECT_FALSE(outcome->has_value()) << "no slice ran while the application was busy";
    // Each turn passes the pause between slices plus one second, so the first turn already crosses
    // the quiet minute. The bound makes a check that never ends fail at the assertion below
    // instead of hanging the test.
    for (int pause = 0; pause < 1000 && !outcome->has_value(); ++pause)
        library.clock.advance(LaunchIntegrityCheck::pause + Duration::seconds(1), library.executor);
    ASSERT_TRUE(outcome->has_value());
    EXPECT_TRUE((*outcome)->finished);
    EXPECT_EQ((*outcome)->problem, std::nullopt);

    LaunchIntegrityCheck::recordPassed(file, library.time.now());
    EXPECT_EQ(LaunchIntegrityCheck::lastPassed(file), library.time.now());
    const std::filesystem::path mark = LaunchIntegrityCheck::passedMarkFor(file);
    // Keeps a valid copy of the mark, because the next step spoils the original and the last part
    // needs it back.
    std::filesystem::copy_file(mark, library.folder.path() / "kept-mark");
    // Opening the stream empties the mark first, so none of the old time is left.
    std::ofstream(mark) << "not a time";
    EXPECT_EQ(LaunchIntegrityCheck::lastPassed(file), std::nullopt) << "an unreadable mark makes the check due";

    // A library put in the place of the one that passed (a repair, a restored backup).
    std::filesystem::copy_file(library.folder.path() / "kept-mark", mark, std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path replacement = library.folder.path() / "replacement.sqlite";
    // The copy has the same bytes and, after the rename, the same path, yet it is a different
    // file. It is made while the original still exists, so the two cannot share a file identity.
    std::filesystem::copy_file(file, replacement);
    std::filesystem::rename(replacement, file);
    EXPECT_EQ(LaunchIntegrityCheck::lastPassed(file), std::nullopt) << "the mark was of another file";
}

// The index's pages are sound b-tree pages whatever their blobs hold: only the index's own check
// sees a leaf whose doclists were overwritten, and it runs after an unclean run, not weekly. A
// quit interrupts it.
TEST_F(LibraryCheckTest, AfterAnUncleanRunTheFullTextIndexIsCheckedTooAndAQuitInterruptsIt)
{
    // Enough words that the index's check takes thousands of steps, as a quit meets it.
    for (int n = 0; n < 20; ++n) {
        std::string text;
        for (int word = 0; word < 500; ++word)
            text += "word" + std::to_string(n * 500 + word) + " ";
        ingest(textCopy(text));
    }
    library.settle();
    const std::filesystem::path file = library.paths.database;
    library.write([](Connection& connection) {
        // Zeroes of the same length keep the row and its page well formed, so only the meaning of
        // the index data is lost. The highest id is taken because the index keeps its own
        // bookkeeping records under low ids.
        connection.execute("UPDATE clip_search_data SET block = zeroblob(length(block)) WHERE id = (SELECT max(id) FROM clip_search_data)");
    });
    library.settle();

    // Both runs read the same damaged library: the weekly one finishes without noticing, the other
    // one stops with a problem.
    for (const bool withFullTextIndex : {false, true}) {
        SCOPED_TRACE(withFullTextIndex ? "after an unclean run" : "the weekly check");
        auto outcome = std::make_shared<std::optional<LaunchIntegrityCheck::Outcome>>();
        spawnDetached(library.executor,
                      checkInto(
                          file, &library.clock, &library.executor, [] { return Duration::zero(); }, outcome, withFullTextIndex));
        for (int pause = 0; pause < 1000 && !outcome->has_value(); ++pause)
            library.clock.advance(LaunchIntegrityCheck::pause, library.executor);
        ASSERT_TRUE(outcome->has_value());
        // A found problem leaves `finished` false, so such a run cannot be mistaken for a pass.
        EXPECT_EQ((*outcome)->finished, !withFullTextIndex);
        EXPECT_EQ((*outcome)->problem.has_value(), withFullTextIndex);
    }

    // Caught by hand because the error's code matters too. The index is still damaged here, so any
    // database error alone would not show that the quit was what ended the check.
    try {
        // Returning false says that the application is quitting, from the first time it is asked.
        LaunchIntegrityCheck::checkFullTextIndex(file, [] { return false; });
        ADD_FAILURE() << "the check ran to its end though the application quit";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.primaryCode(), SQLITE_INTERRUPT) << error.what();
    }
}

} // namespace
} // namespace tavlo::testing
