/*
 * Decides after a launch whether the library's integrity is due for a check, runs that check in
 * slices with pauses between them, and keeps a small mark file telling when a check last passed.
 * The mark pairs the time with the library's inode, so it counts just for the file it was written
 * for. The check first steps through the library incrementally, then, if asked, checks the
 * full-text index over a connection of its own. Running it does not write the mark: recordPassed()
 * is a separate call. An outcome is a pass, a problem found, or an empty one when the check was
 * stopped or failed for another reason.
 */
#include "TavloStorage/LaunchIntegrityCheck.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/IncrementalIntegrityCheck.h"
#include "Platform/Files/DurableFile.h"
#include "TavloSupport/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>

namespace tavlo {

LaunchIntegrityCheck::Timing LaunchIntegrityCheck::timingAfterLaunch(bool previousRunUnclean, std::optional<Timestamp> lastPassed,
                                                                     Timestamp now)
{
    if (previousRunUnclean)
        return Timing::now;
    // A mark from the future (the clock was set back) says nothing of when the check ran.
    if (!lastPassed || *lastPassed > now || lastPassed->advancedSaturating(interval) <= now)
        return Timing::inQuietMoments;
    return Timing::notDue;
}

std::filesystem::path LaunchIntegrityCheck::passedMarkFor(const std::filesystem::path& library)
{
    std::filesystem::path mark = library;
    // Appends to the file name itself, where the / operator would make a path below the library:
    // "a.db" becomes "a.db-checked" beside it.
    mark += "-checked";
    return mark;
}

namespace {

// The library file's inode: a repair, a restored backup or a file put in its place by hand is a
// file the mark says nothing about.
std::optional<std::uint64_t> fileNumber(const std::filesystem::path& library)
{
    struct stat status { };
    if (::stat(library.c_str(), &status) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_ino);
}

} // namespace

std::optional<Timestamp> LaunchIntegrityCheck::lastPassed(const std::filesystem::path& library)
{
    std::ifstream mark(passedMarkFor(library));
    std::int64_t milliseconds = 0;
    std::uint64_t checkedFile = 0;
    // A missing or malformed mark fails the read. A library that cannot be looked up has no
    // number, which never equals the one read, so that gives none as well.
    if (!(mark >> milliseconds >> checkedFile) || fileNumber(library) != checkedFile)
        return std::nullopt;
    return Timestamp(milliseconds);
}

void LaunchIntegrityCheck::recordPassed(const std::filesystem::path& library, Timestamp at)
{
    const std::optional<std::uint64_t> checkedFile = fileNumber(library);
    if (!checkedFile)
        return;
    replaceFileDurably(passedMarkFor(library), std::to_string(at.milliseconds) + " " + std::to_string(*checkedFile) + "\n");
}

std::optional<std::string> LaunchIntegrityCheck::checkFullTextIndex(const std::filesystem::path& library,
                                                                    const std::function<bool()>& goesOn)
{
    const std::unique_ptr<Connection> connection = Connection::open(library, ConnectionOptions{.readOnly = true});
    // The index's check reads its pages as blobs, each opened by a statement of a few steps: asked
    // every 16 steps, it is asked about once per page read.
    sqlite3_progress_handler(
        connection->handle(), 16, [](void* asked) { return (*static_cast<const std::function<bool()>*>(asked))() ? 0 : 1; },
        const_cast<std::function<bool()>*>(&goesOn));
    std::optional<std::string> problem;
    {
        // A table's name narrows the check to that table; for the index it is the index's own.
        Statement rows = connection->query("PRAGMA quick_check(clip_search)");
        while (rows.step()) {
            const std::optional<std::string> line = rows.optionalText(0);
            // Keeps the first problem and reads on through the remaining rows. A row without text
            // differs from "ok" as well, and gets the substitute wording.
            if (line != "ok" && !problem)
                problem = line.value_or("the full-text index's check reported a problem without words");
        }
    }
    sqlite3_progress_handler(connection->handle(), 0, nullptr, nullptr);
    return problem;
}

Task<LaunchIntegrityCheck::Outcome> LaunchIntegrityCheck::run(std::filesystem::path library, ContinuousClock* clock, Executor* executor,
                                                              std::function<bool()> goesOn, std::function<Duration()> waitBeforeSlice,
                                                              bool withFullTextIndex)
{
    // The index check runs without suspending, so no sleep can tell it of a cancellation; it asks
    // this token through its callback instead.
    const std::stop_token stop = co_await currentStopToken();
    co_await executor->schedule();
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<IncrementalIntegrityCheck> check;
    try {
        check = std::make_unique<IncrementalIntegrityCheck>(library);
        for (bool more = true; more;) {
            // Cancelled (the application quits): the check ends here, its file closed.
            for (Duration wait = waitBeforeSlice(); wait > Duration::zero(); wait = waitBeforeSlice()) {
                if (!co_await clock->sleep(wait))
                    co_return Outcome{};
                // Goes back to the executor after a sleep, so that the blocking reads of the next
                // slice run there wherever the sleep resumed.
                co_await executor->schedule();
            }
            if (!goesOn())
                co_return Outcome{};
            more = check->step(slice.chrono(), longestSlice.chrono());
            // Looked at before `more`, so a problem met in the last slice is not taken for a pass,
            // and one met earlier ends the check at once.
            if (!check->problems().empty())
                co_return Outcome{.finished = false, .problem = check->problems().front()};
            if (more) {
                if (!co_await clock->sleep(pause))
                    co_return Outcome{};
                co_await executor->schedule();
            }
        }
        // Frees the incremental check before the index check opens its own connection to the
        // library.
        check.reset();
        if (withFullTextIndex) {
            if (std::optional<std::string> problem = checkFullTextIndex(library, [&] { return !stop.stop_requested() && goesOn(); }))
                co_return Outcome{.finished = false, .problem = std::move(problem)};
        }
    } catch (const DatabaseError& error) {
        // An interrupt comes from the progress handler when the check was told to stop, so it is
        // neither logged nor reported as a problem.
        if (error.primaryCode() == SQLITE_INTERRUPT)
            co_return Outcome{};
        // Damage can also show as a failed read rather than a listed problem; both are reported
        // alike. Other errors say nothing about the library's state, so they are logged and give
        // an empty outcome.
        if (error.isCorruption())
            co_return Outcome{.finished = false, .problem = error.message()};
        Log::logger(Log::Category::storage).error("The library's integrity check stopped: {}", publicValue(error.what()));
        co_return Outcome{};
    }
    // Time on the steady clock since the start, with the waits and pauses between slices included.
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log::logger(Log::Category::storage)
        .notice("The library passed its integrity check after launch in {} s", publicValue(std::to_string(seconds)));
    co_return Outcome{.finished = true, .problem = std::nullopt};
}

} // namespace tavlo
