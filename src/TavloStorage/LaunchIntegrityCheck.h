// The check of the whole library in the background, so that damage is found before a copy or a
// search meets it: after a run that did not end cleanly at once, otherwise at most once a week and
// only in quiet moments. At a million clips a check takes about 50 s of processor time, which every
// login paid while its desktop was starting.
//
// SQLite's incremental integrity check runs in slices of `slice` of its thread's processor time
// (at most `longestSlice` on the wall clock), `pause` apart on the continuous clock, each on the
// background executor in a read transaction of its own: the check takes about a quarter of one
// core, never the main thread, and never keeps the write-ahead log from starting over for longer
// than one slice. Measured in processor time, a slice does as much on a machine busy with other
// processes as on an idle one, so a small library's check ends within seconds there too. Before
// each slice it waits as long as `waitBeforeSlice` says (the weekly check waits for quiet). It
// stops when `goesOn` answers false (the library is closing) or its task is cancelled. A failure
// to read the file at all that is no damage (the file went away) ends the check without a finding.
//
// The incremental check reads the full-text index's tables as tables only. After a run that did
// not end cleanly the index's own check of its structure follows (`withFullTextIndex`), the check
// SQLite's quick check runs for it: one statement over the whole index, with no slices (at five
// million clips about 15 s of one core, a snapshot held all the while), which `goesOn` answering
// false or a cancelled task interrupts within a few milliseconds.
//
// A check the library passed leaves its time in a mark beside the library file.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "TavloStorage/BackgroundPacing.h"

#include "TavloSupport/Timestamp.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

class ContinuousClock;
class Executor;

struct LaunchIntegrityCheck {
    static constexpr Duration slice = BackgroundPacing::slice;
    static constexpr Duration pause = BackgroundPacing::pause;
    static constexpr Duration longestSlice = BackgroundPacing::longestSlice;
    // How often a library that is always quit cleanly is checked.
    static constexpr Duration interval = Duration::days(7);

    enum class Timing {
        now, // the run before did not end cleanly
        inQuietMoments, // the last check passed is older than `interval`, or unknown
        notDue,
    };
    static Timing timingAfterLaunch(bool previousRunUnclean, std::optional<Timestamp> lastPassed, Timestamp now);

    // The mark of the last check `library` passed: a file beside it, named after it.
    static std::filesystem::path passedMarkFor(const std::filesystem::path& library);
    // The time the mark holds; nothing without a readable mark, or where the library is no longer
    // the file that passed (repaired, restored, replaced).
    static std::optional<Timestamp> lastPassed(const std::filesystem::path& library);
    // Throws FileError when the mark cannot be written.
    static void recordPassed(const std::filesystem::path& library, Timestamp at);

    struct Outcome {
        // The whole file was checked (and passed when there is no problem).
        bool finished = false;
        // The first problem found.
        std::optional<std::string> problem;
    };
    static Task<Outcome> run(std::filesystem::path library, ContinuousClock* clock, Executor* executor, std::function<bool()> goesOn,
                             std::function<Duration()> waitBeforeSlice, bool withFullTextIndex = false);
    // The full-text index's own check on a read-only connection of its own: the first problem it
    // reports, none when it passes. Throws DatabaseError (SQLITE_INTERRUPT once `goesOn` answers
    // false; a corruption code when the index cannot be read at all).
    static std::optional<std::string> checkFullTextIndex(const std::filesystem::path& library, const std::function<bool()>& goesOn);
};

} // namespace tavlo
