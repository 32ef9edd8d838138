/*
 * Wraps another clip store and keeps in memory the copies it cannot take for now, such as when the
 * disk is full. An ingest first stores what is already held, oldest first, and then the new copy;
 * if the library fails, the copy joins the hold and the caller gets a HeldCopyError. A background
 * task tries again while copies are held, except for a damaged library, which waits for `release`.
 * The held copies, their byte total and the flags are touched only under the lock of `hold_`, and
 * no lock spans a co_await. Other calls go straight to the wrapped store.
 */
#include "TavloStorage/HoldingClipStore.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloDomain/HeldCopyError.h"
#include "TavloDomain/StorageError.h"
#include "TavloSupport/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>

namespace tavlo {

namespace {

// Adds up the data of every representation: items of 300 + 200 and 500 bytes give 1,000. The hold
// adds this when a copy enters and subtracts it when the copy leaves; the clips are const, so both
// figures agree.
std::int64_t contentBytes(const CapturedClip& clip)
{
    std::int64_t bytes = 0;
    for (const PasteboardItemSnapshot& item : clip.snapshot.items)
        for (const PasteboardRepresentation& representation : item.representations)
            bytes += static_cast<std::int64_t>(representation.data.size());
    return bytes;
}

// Tells the memory release that a large ingest ended, however it ended.
struct LargeIngestEnd {
    // Empty for a copy below the large size, in which case the destructor does nothing.
    std::weak_ptr<IdleMemoryRelease> release;
    ~LargeIngestEnd()
    {
        if (const std::shared_ptr<IdleMemoryRelease> releasing = release.lock())
            releasing->noteLargeWorkEnded();
    }
};

} // namespace

HoldingClipStore::HoldingClipStore(std::shared_ptr<ClipStore> store, std::weak_ptr<IdleMemoryRelease> memoryRelease,
                                   std::optional<Retrying> retrying)
    : store_(std::move(store)), memoryRelease_(std::move(memoryRelease)), retrying_(std::move(retrying))
{
}

// True for failures of the library or its disk, where the same copy may succeed later. Any other
// failure, a constraint violation for example, counts against the copy itself. Rethrowing is how
// the type behind an exception_ptr is found.
bool HoldingClipStore::isHeldFor(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError& error) {
        switch (error.primaryCode()) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            return true;
        default:
            return false;
        }
    } catch (const StorageError& error) {
        return error.errorCase() == StorageError::Case::blobWriteFailed;
    } catch (...) {
        return false;
    }
}

// From here until `release`, storeHeld takes nothing out and ingestShared holds each new copy
// without trying the store. No cause is recorded, so ingestShared has to supply one.
void HoldingClipStore::holdWhileDamaged()
{
    hold_.withLock([](Hold& hold) { hold.damaged = true; });
}

std::size_t HoldingClipStore::heldCount() const
{
    return hold_.withLock([](const Hold& hold) { return hold.copies.size(); });
}

void HoldingClipStore::hold(std::shared_ptr<const CapturedClip> clip, std::exception_ptr cause, bool damaged)
{
    const std::size_t held = hold_.withLock([&](Hold& hold) {
        // Counted before the move below empties `clip`.
        hold.bytes += contentBytes(*clip);
        hold.copies.push_back(std::move(clip));
        // Once set, the flag outlasts later failures of other kinds; only `release` clears it.
        hold.damaged = hold.damaged || damaged;
        hold.cause = std::move(cause);
        // Drops from the oldest end until both limits are met. The newest copy stays even when it
        // alone exceeds heldBytes.
        while (hold.copies.size() > 1 && (hold.copies.size() > heldCopies || hold.bytes > heldBytes)) {
            hold.bytes -= contentBytes(*hold.copies.front());
            hold.copies.pop_front();
            Log::logger(Log::Category::storage).error("The oldest copy held for the library is dropped: the hold is full");
        }
        return hold.copies.size();
    });
    Log::logger(Log::Category::storage)
        .notice("A copy is held in memory until the library can store it ({} held)", publicValue(std::to_string(held)));
    // Called after the lock is given back, since it takes the lock itself.
    retryWhileHeld();
}

void HoldingClipStore::retryWhileHeld()
{
    // Without a clock and an executor no task runs, and held copies wait for the next ingest,
    // `release` or the closing.
    if (!retrying_ || !retrying_->clock || !retrying_->executor)
        return;
    hold_.withLock([this](Hold& hold) {
        if (hold.retrying || hold.damaged || hold.copies.empty())
            return;
        // Checked and set under one lock, so two copies held at the same moment start one task,
        // not two.
        hold.retrying = true;
        hold.tries = spawn(*retrying_->executor, retry(weak_from_this(), *retrying_));
    });
}

// More than a question: it also sets `retrying` to the answer. Deciding and clearing under one
// lock means a copy held just before keeps the running task going, and one held just after finds
// the flag clear and starts a new task.
bool HoldingClipStore::waitsForTheLibrary()
{
    return hold_.withLock([](Hold& hold) {
        hold.retrying = !hold.damaged && !hold.copies.empty();
        return hold.retrying;
    });
}

// Wakes every lookEvery but tries only when `pause` has passed since the last failure or enough
// disk space has come free. It holds the store weakly while asleep, so waiting does not keep the
// store alive; during a try `self` does.
Task<void> HoldingClipStore::retry(std::weak_ptr<HoldingClipStore> weak, Retrying retrying)
{
    Duration pause = Retrying::firstPause;
    Duration sinceFailure;
    std::optional<std::int64_t> freeAtFailure = retrying.freeBytes ? retrying.freeBytes() : std::nullopt;
    for (;;) {
        // A sleep that returns false ends the task. The flag is cleared so that a later hold can
        // start another.
        if (!co_await retrying.clock->sleep(Retrying::lookEvery)) {
            if (const std::shared_ptr<HoldingClipStore> self = weak.lock())
                self->hold_.withLock([](Hold& hold) { hold.retrying = false; });
            co_return;
        }
        sinceFailure += Retrying::lookEvery;
        const std::shared_ptr<HoldingClipStore> self = weak.lock();
        // A damaged library waits for `release`.
        if (!self || !self->waitsForTheLibrary())
            co_return;
        const std::optional<std::int64_t> free = retrying.freeBytes ? retrying.freeBytes() : std::nullopt;
        // Needs both readings; when either is unknown, only the pause decides.
        const bool roomCame = free && freeAtFailure && *free >= *freeAtFailure + Retrying::roomWorthATry;
        if (sinceFailure < pause && !roomCame)
            continue;
        const Logger logger = Log::logger(Log::Category::storage);
        logger.info("Trying again to store the held copies ({} held)", publicValue(std::to_string(self->heldCount())));
        co_await self->storeHeldSayingHowMany();
        const bool stillHeld = self->waitsForTheLibrary();
        logger.info("The try to store the held copies ended ({} still held)", publicValue(std::to_string(self->heldCount())));
        if (!stillHeld)
            co_return;
        // Measured afresh, so that the next gain in space counts from this failure.
        freeAtFailure = retrying.freeBytes ? retrying.freeBytes() : std::nullopt;
        sinceFailure = Duration::zero();
        // The waits grow to 1, 2, 4 times firstPause and so on, up to longestPause.
        pause = std::min(pause + pause, Retrying::longestPause);
    }
}

// Stores held copies one by one, oldest first, until the hold is empty, the library is marked
// damaged or a failure shows that it still cannot take them. Returns how many were stored.
Task<std::int64_t> HoldingClipStore::storeHeld()
{
    std::int64_t stored = 0;
    for (;;) {
        std::shared_ptr<const CapturedClip> kept = hold_.withLock([](Hold& hold) -> std::shared_ptr<const CapturedClip> {
            // Looked at anew for each copy, so damage reported during a store stops the next one.
            if (hold.damaged || hold.copies.empty())
                return nullptr;
            std::shared_ptr<const CapturedClip> copy = std::move(hold.copies.front());
            hold.bytes -= contentBytes(*copy);
            // The copy is out of the hold while it is being stored, so heldCount does not include
            // it meanwhile.
            hold.copies.pop_front();
            return copy;
        });
        if (!kept)
            co_return stored;
        std::exception_ptr failure;
        try {
            Task<IngestResult> storing = store_->ingestShared(kept);
            co_await storing;
            ++stored;
            continue;
        } catch (...) {
            failure = std::current_exception();
        }
        // The copy itself is at fault and would fail again, blocking those behind it, so the loop
        // goes on without it.
        if (!isHeldFor(failure)) {
            Log::logger(Log::Category::storage).error("A held copy could not be stored and is dropped");
            continue;
        }
        const bool damaged = DatabaseError::isCorruption(failure);
        hold_.withLock([&](Hold& hold) {
            hold.bytes += contentBytes(*kept);
            // Back to the front, so the order of copying survives the failed try.
            hold.copies.push_front(std::move(kept));
            hold.damaged = hold.damaged || damaged;
            hold.cause = failure;
        });
        co_return stored;
    }
}

Task<std::int64_t> HoldingClipStore::storeHeldSayingHowMany()
{
    const std::int64_t stored = co_await storeHeld();
    if (stored > 0)
        Log::logger(Log::Category::storage)
            .notice("Stored {} copies held while the library could not take them", publicValue(std::to_string(stored)));
    co_return stored;
}

Task<std::int64_t> HoldingClipStore::release()
{
    // Must come before the storing, which returns 0 at once while the flag is set.
    hold_.withLock([](Hold& hold) { hold.damaged = false; });
    const std::int64_t stored = co_await storeHeldSayingHowMany();
    // What the repaired library could not take either waits for room.
    retryWhileHeld();
    co_return stored;
}

// Makes a last try, stops the background task and returns how many copies remain unstored. With a
// damaged library the try stores nothing, so the whole hold is counted.
Task<std::int64_t> HoldingClipStore::finishBeforeClosing()
{
    co_await storeHeldSayingHowMany();
    // Ended outside the lock: a try that ends takes it.
    TaskHandle tries = hold_.withLock([](Hold& hold) {
        hold.retrying = false;
        return std::move(hold.tries);
    });
    tries.cancel();
    const auto [lost, damaged] = hold_.withLock([](const Hold& hold) { return std::pair(hold.copies.size(), hold.damaged); });
    if (lost > 0)
        Log::logger(Log::Category::storage)
            .error("Held copies lost as Tavlo quits: {}; the library {}", publicValue(std::to_string(lost)),
                   publicValue(damaged ? "is damaged; repair it on the next start"
                                       : "still cannot store them; free space on its disk or make its folder writable"));
    co_return static_cast<std::int64_t>(lost);
}

Task<IngestResult> HoldingClipStore::ingest(CapturedClip clip)
{
    // Shared ownership lets the hold keep the clip after a failure without duplicating its
    // contents.
    return ingestShared(std::make_shared<const CapturedClip>(std::move(clip)));
}

Task<IngestResult> HoldingClipStore::ingestShared(std::shared_ptr<const CapturedClip> clip)
{
    // Lives in the coroutine's frame, so its destructor runs after the awaits, whether the copy is
    // stored, held or refused.
    const LargeIngestEnd end{contentBytes(*clip) >= largeCopyBytes ? memoryRelease_ : std::weak_ptr<IdleMemoryRelease>()};
    co_await storeHeld();
    // Null means the way is clear. Otherwise the new copy has to wait, and this is the reason its
    // caller is given: the last recorded failure, or a corruption error made here when
    // holdWhileDamaged was called before any failure.
    const std::exception_ptr heldBehind = hold_.withLock([](const Hold& hold) {
        if (!hold.damaged && hold.copies.empty())
            return std::exception_ptr();
        if (hold.cause)
            return hold.cause;
        return std::make_exception_ptr(DatabaseError(SQLITE_CORRUPT, "The library is damaged; the copy is held until it is repaired"));
    });
    // A copy never overtakes the ones held before it.
    if (heldBehind) {
        // Passing false does not lift an existing damage mark, because hold() only ever adds to
        // it.
        hold(std::move(clip), heldBehind, false);
        throw HeldCopyError(heldBehind);
    }
    std::exception_ptr failure;
    try {
        // Passes a second reference, so `clip` is still there to be held if this fails.
        Task<IngestResult> storing = store_->ingestShared(clip);
        // Awaited inside the try; returning the task unawaited would let its failure bypass the
        // catch.
        co_return co_await storing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isHeldFor(failure))
        std::rethrow_exception(failure);
    hold(std::move(clip), failure, DatabaseError::isCorruption(failure));
    throw HeldCopyError(failure);
}

// This and the methods below return the wrapped store's own task, so their failures reach the
// caller unchanged and nothing is held for them. A copy still in the hold is not looked up here.
Task<ClipSummary> HoldingClipStore::recordUse(ClipID clip, UseEvent use)
{
    return store_->recordUse(std::move(clip), std::move(use));
}
Task<std::vector<ClipSummary>> HoldingClipStore::recentSummaries(std::int64_t limit)
{
    return store_->recentSummaries(limit);
}
Task<std::vector<ClipSummary>> HoldingClipStore::summaries(std::vector<ClipID> clips)
{
    return store_->summaries(std::move(clips));
}
Task<std::optional<ClipDetail>> HoldingClipStore::detail(ClipID clip)
{
    return store_->detail(std::move(clip));
}
Task<std::optional<ThumbnailSource>> HoldingClipStore::thumbnailSource(ClipID clip)
{
    return store_->thumbnailSource(std::move(clip));
}
Task<PasteboardPayload> HoldingClipStore::snapshot(ClipID clip)
{
    return store_->snapshot(std::move(clip));
}
Task<std::vector<std::uint8_t>> HoldingClipStore::representationData(RepresentationRef reference)
{
    return store_->representationData(std::move(reference));
}
Task<ClipSummary> HoldingClipStore::apply(ClipMutation mutation, ClipID clip)
{
    return store_->apply(std::move(mutation), std::move(clip));
}
Task<void> HoldingClipStore::delete_(std::vector<ClipID> clips)
{
    return store_->delete_(std::move(clips));
}
Task<std::int64_t> HoldingClipStore::eraseHistory(Timestamp since)
{
    return store_->eraseHistory(since);
}
Task<void> HoldingClipStore::setRecognizedText(std::optional<std::string> text, ClipID clip)
{
    return store_->setRecognizedText(std::move(text), std::move(clip));
}
Task<void> HoldingClipStore::setThumbnailKey(std::optional<std::string> key, ClipID clip)
{
    return store_->setThumbnailKey(std::move(key), std::move(clip));
}
AsyncStream<ClipChange> HoldingClipStore::changes()
{
    // The wrapped store's own stream; putting a copy in the hold sends nothing on it.
    return store_->changes();
}

} // namespace tavlo
