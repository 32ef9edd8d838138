// The check of the whole library after every launch, in the background, so that damage is found
// before a copy or a search meets it.
//
// SQLite's incremental integrity check runs in slices of `slice` of its thread's processor time
// (at most `longestSlice` on the wall clock), `pause` apart on the continuous clock, each on the
// background executor in a read transaction of its own: the check takes about a quarter of one
// core, never the main thread, and never keeps the write-ahead log from starting over for longer
// than one slice. Measured in processor time, a slice does as much on a machine busy with other
// processes as on an idle one, so a small library's check ends within seconds there too. It stops
// when `goesOn` answers false (the library is closing) or its task is cancelled. A failure to read
// the file at all that is no damage (the file went away) ends the check without a finding.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "TavloStorage/BackgroundPacing.h"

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

    // The first problem found; none for a sound library.
    static Task<std::optional<std::string>> run(std::filesystem::path library, ContinuousClock* clock, Executor* executor,
                                                std::function<bool()> goesOn);
};

} // namespace tavlo
