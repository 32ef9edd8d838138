// The newest clips, at most 5000, with which the root model primes the search session's substring
// scanner, so that substrings the full-text index misses are still found among recent clips.
//
// The window follows every clip change without reloading the library: an insert or lift moves the
// clip to the front (never twice), an update replaces it in place, a deletion removes it. Only
// when a deletion leaves a window that did not hold every clip, or on a reset, is it reloaded
// from the clip store. Priming follows each change that altered the window; changes that touch
// nothing in it prime nothing. Store failures keep the window as it was.
//
// Without a session there is no window at all and every operation does nothing; without a store
// the window is never reloaded. Main executor only; the caller awaits each update before the next,
// so the window applies changes strictly in order. Held by shared pointer so a running update
// keeps it alive.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/ClipSummary.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tavlo {

class ClipStore;
class SearchSessionProtocol;

class SubstringScanWindow final : public std::enable_shared_from_this<SubstringScanWindow> {
    struct Private {};

public:
    static constexpr std::size_t capacity = 5000;

    // The window starts empty; the root model fills it with `reload` when it is made.
    static std::shared_ptr<SubstringScanWindow> make(std::shared_ptr<SearchSessionProtocol> session,
                                                     std::shared_ptr<ClipStore> clips);
    SubstringScanWindow(Private, std::shared_ptr<SearchSessionProtocol> session, std::shared_ptr<ClipStore> clips);

    // Newest first.
    const std::vector<ClipSummary>& entries() const { return entries_; }
    // Whether the window is known to hold every live clip: its last reload returned fewer than
    // the capacity, and nothing has been pushed out since.
    bool holdsAll() const { return holdsAll_; }

    Task<void> update(ClipChange change);
    // Reads the newest clips from the store, then primes.
    Task<void> reload();
    // Takes the newest clips the caller already read (at launch, where a failed read must fail
    // the launch), then primes.
    Task<void> fill(std::vector<ClipSummary> newest);
    Task<void> prime();

private:
    static Task<void> applying(std::shared_ptr<SubstringScanWindow> self, ClipChange change);
    static Task<void> reloading(std::shared_ptr<SubstringScanWindow> self);
    static Task<void> priming(std::shared_ptr<SubstringScanWindow> self);

    void putInFront(const ClipSummary& summary);
    // Each returns whether the window changed.
    bool replace(const ClipSummary& summary);
    bool remove(const std::vector<ClipID>& clips);

    std::shared_ptr<SearchSessionProtocol> session_;
    std::shared_ptr<ClipStore> clips_;
    std::vector<ClipSummary> entries_;
    bool holdsAll_ = false;
};

} // namespace tavlo
