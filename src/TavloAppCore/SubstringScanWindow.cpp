/*
 * Keeps an in-memory list of recent clips in step with the store and hands it to the search
 * session. Public methods wrap static coroutines; changes edit the list or read it anew, then ask
 * for a prime. Two pairs of flags coordinate the work: one makes loading repeat when a change
 * arrives during a read, the other makes priming repeat when the list changes during a prime.
 * These flags need no lock because everything runs on one executor and can interleave only at a
 * co_await.
 */
#include "TavloAppCore/SubstringScanWindow.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/SearchSessionProtocol.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace tavlo {

namespace {

// Moves each summary into its own immutable object. Entries are later replaced, never edited, so a
// holder of an old pointer keeps a consistent summary.
std::vector<std::shared_ptr<const ClipSummary>> shared(std::vector<ClipSummary> summaries)
{
    std::vector<std::shared_ptr<const ClipSummary>> entries;
    entries.reserve(summaries.size());
    for (ClipSummary& summary : summaries)
        entries.push_back(std::make_shared<const ClipSummary>(std::move(summary)));
    return entries;
}

} // namespace

std::shared_ptr<SubstringScanWindow> SubstringScanWindow::make(std::shared_ptr<SearchSessionProtocol> session,
                                                               std::shared_ptr<ClipStore> clips, Executor& main)
{
    return std::make_shared<SubstringScanWindow>(Private{}, std::move(session), std::move(clips), main);
}

SubstringScanWindow::SubstringScanWindow(Private, std::shared_ptr<SearchSessionProtocol> session, std::shared_ptr<ClipStore> clips,
                                         Executor& main)
    : session_(std::move(session)), clips_(std::move(clips)), main_(main)
{
}

Task<void> SubstringScanWindow::update(ClipChange change)
{
    // The strong pointer becomes a parameter of the static coroutine and lives in its frame, so
    // the window outlasts every suspension.
    return applying(shared_from_this(), std::move(change));
}

Task<void> SubstringScanWindow::reload()
{
    return reloading(shared_from_this());
}

Task<void> SubstringScanWindow::load()
{
    // Set before the first change can arrive, which the caller may deliver before this task runs.
    isLoading_ = true;
    return loading(shared_from_this());
}

Task<void> SubstringScanWindow::prime()
{
    return priming(shared_from_this());
}

Task<void> SubstringScanWindow::applying(std::shared_ptr<SubstringScanWindow> self, ClipChange change)
{
    if (!self->session_)
        co_return;
    if (self->isLoading_) {
        // The change itself is dropped; the repeated read in loading picks up its effect from the
        // store.
        self->changedWhileLoading_ = true;
        co_return;
    }
    if (auto* inserted = std::get_if<ClipChange::Inserted>(&change.change)) {
        self->putInFront(inserted->summary);
    } else if (auto* lifted = std::get_if<ClipChange::Lifted>(&change.change)) {
        self->putInFront(lifted->summary);
    } else if (auto* updated = std::get_if<ClipChange::Updated>(&change.change)) {
        // An update to a clip outside the window changes nothing here, so it returns before a
        // prime is scheduled.
        if (!self->replace(updated->summary))
            co_return;
    } else if (auto* deleted = std::get_if<ClipChange::Deleted>(&change.change)) {
        if (!self->remove(deleted->clips))
            co_return;
        // Clips beyond the window may now belong in it; only a reload can know them.
        if (!self->holdsAll_)
            co_await readingNewest(self);
    } else {
        co_await readingNewest(self);
    }
    self->schedulePrime();
}

Task<void> SubstringScanWindow::reloading(std::shared_ptr<SubstringScanWindow> self)
{
    if (!self->session_)
        co_return;
    co_await readingNewest(self);
    co_await priming(self);
}

Task<void> SubstringScanWindow::loading(std::shared_ptr<SubstringScanWindow> self)
{
    if (self->session_) {
        do {
            // Cleared before the read, so a change arriving during the await sets it again. One
            // change during the first read therefore gives two reads.
            self->changedWhileLoading_ = false;
            co_await readingNewest(self);
        } while (self->changedWhileLoading_);
    }
    // No suspension lies between the last test of the flag and this line, so no change can slip in
    // unseen.
    self->isLoading_ = false;
    if (!self->session_)
        co_return;
    // Changes from now on are applied and schedule a prime, which waits for this one.
    self->isPriming_ = true;
    co_await primingWhileStale(self);
}

Task<void> SubstringScanWindow::readingNewest(std::shared_ptr<SubstringScanWindow> self)
{
    if (!self->clips_)
        co_return;
    try {
        auto newest = co_await self->clips_->recentSummaries(static_cast<std::int64_t>(capacity));
        // Taken before the list is moved from. 4999 clips prove that the store has no more;
        // exactly 5000 do not, so the window then counts as partial.
        self->holdsAll_ = newest.size() < capacity;
        self->entries_ = shared(std::move(newest));
    } catch (...) {
        ignoringFailure("the previous window stays; it is still the best the scanner can have", std::current_exception());
    }
}

Task<void> SubstringScanWindow::priming(std::shared_ptr<SubstringScanWindow> self)
{
    if (!self->session_)
        co_return;
    co_await self->session_->primeScanner(self->entries_);
}

void SubstringScanWindow::schedulePrime()
{
    if (isPriming_) {
        // Three changes during one running prime set this flag three times but cause only one
        // further prime.
        isStale_ = true;
        return;
    }
    isPriming_ = true;
    spawnDetached(main_, primingWhileStale(shared_from_this()));
}

Task<void> SubstringScanWindow::primingWhileStale(std::shared_ptr<SubstringScanWindow> self)
{
    do {
        self->isStale_ = false;
        try {
            co_await priming(self);
        } catch (...) {
            // Caught inside the loop so that isPriming_ is still cleared below; if it stayed set,
            // later changes would only mark the window stale and never prime.
            ignoringFailure("the scanner keeps its previous clips; the next change primes again", std::current_exception());
        }
    } while (self->isStale_);
    self->isPriming_ = false;
}

void SubstringScanWindow::putInFront(const ClipSummary& summary)
{
    // Removing the old entry first keeps ids unique. In a full window, lifting a clip already
    // present goes from 5000 to 4999 and back to 5000, so nothing is pushed out; a new clip makes
    // 5001 and the last one goes.
    std::erase_if(entries_, [&](const auto& entry) { return entry->id == summary.id; });
    entries_.insert(entries_.begin(), std::make_shared<const ClipSummary>(summary));
    if (entries_.size() > capacity) {
        entries_.erase(entries_.begin() + capacity, entries_.end());
        holdsAll_ = false;
    }
}

bool SubstringScanWindow::replace(const ClipSummary& summary)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry->id == summary.id; });
    if (found == entries_.end())
        return false;
    *found = std::make_shared<const ClipSummary>(summary);
    return true;
}

bool SubstringScanWindow::remove(const std::vector<ClipID>& clips)
{
    // The set keeps a large deletion to one pass over the window. The result is false when none of
    // the deleted clips was in it.
    const std::unordered_set<ClipID> gone(clips.begin(), clips.end());
    return std::erase_if(entries_, [&](const auto& entry) { return gone.contains(entry->id); }) > 0;
}

} // namespace tavlo
