// The newest clips, at most 5000, with which the root model primes the search session's substring
// scanner, so that substrings the full-text index misses are still found among recent clips. The
// window and the scanner share each summary: a prime hands over pointers, not 5000 copies.
//
// The window follows every clip change without reloading the library: an insert or lift moves the
// clip to the front (never twice), an update replaces it in place, a deletion removes it. Only
// when a deletion leaves a window that did not hold every clip, or on a reset, is it reloaded
// from the clip store. Store failures keep the window as it was.
//
// A change that altered the window schedules a prime of the session, which runs apart from the
// updates: while the session builds a scanner, later changes only mark the window stale and one
// more prime with the newest window follows. Building a scanner of 5000 clips costs far more than
// a change, so a burst of copies costs a few primes rather than one per copy; changes that touch
// nothing in the window prime nothing.
//
// Without a session there is no window at all and every operation does nothing; without a store
// the window is never reloaded. Main executor only; the caller awaits each update before the next,
// so the window applies changes strictly in order. Held by shared pointer so a running update or
// prime keeps it alive.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/ClipSummary.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tavlo {

class ClipStore;
class Executor;
class SearchSessionProtocol;

class SubstringScanWindow final : public std::enable_shared_from_this<SubstringScanWindow> {
    struct Private { };

public:
    static constexpr std::size_t capacity = 5000;

    // The window starts empty; the root model loads it once the launch has made it. Scheduled
    // primes run on `main`, which must outlive the window.
    static std::shared_ptr<SubstringScanWindow> make(std::shared_ptr<SearchSessionProtocol> session, std::shared_ptr<ClipStore> clips,
                                                     Executor& main);
    SubstringScanWindow(Private, std::shared_ptr<SearchSessionProtocol> session, std::shared_ptr<ClipStore> clips, Executor& main);

    // Newest first; none is null.
    const std::vector<std::shared_ptr<const ClipSummary>>& entries() const { return entries_; }
    // Whether the window is known to hold every live clip: its last reload returned fewer than
    // the capacity, and nothing has been pushed out since.
    bool holdsAll() const { return holdsAll_; }

    // Applies the change, reloading when it must, and schedules a prime when the window changed.
    Task<void> update(ClipChange change);
    // Reads the newest clips from the store, then primes and waits for it.
    Task<void> reload();
    // The first reading of the newest clips, then the prime with them, which the launch does not
    // wait for (5000 summaries and their scanner cost more than the rest of a launch's reads).
    // Changes that arrive meanwhile are not applied to a window that is still being read: the
    // window is read again until a reading ends with no change during it. A failed read leaves the
    // window empty until the next change that reloads it.
    Task<void> load();
    Task<void> prime();

private:
    static Task<void> applying(std::shared_ptr<SubstringScanWindow> self, ClipChange change);
    static Task<void> reloading(std::shared_ptr<SubstringScanWindow> self);
    static Task<void> loading(std::shared_ptr<SubstringScanWindow> self);
    static Task<void> priming(std::shared_ptr<SubstringScanWindow> self);
    void schedulePrime();
    // Primes until a prime ends with no change applied while it ran.
    static Task<void> primingWhileStale(std::shared_ptr<SubstringScanWindow> self);
    // The newest clips of the store become the window; a failed read keeps it.
    static Task<void> readingNewest(std::shared_ptr<SubstringScanWindow> self);

    void putInFront(const ClipSummary& summary);
    // Each returns whether the window changed.
    bool replace(const ClipSummary& summary);
    bool remove(const std::vector<ClipID>& clips);

    std::shared_ptr<SearchSessionProtocol> session_;
    std::shared_ptr<ClipStore> clips_;
    Executor& main_;
    std::vector<std::shared_ptr<const ClipSummary>> entries_;
    bool holdsAll_ = false;
    bool isPriming_ = false;
    bool isStale_ = false;
    bool isLoading_ = false;
    bool changedWhileLoading_ = false;
};

} // namespace tavlo
