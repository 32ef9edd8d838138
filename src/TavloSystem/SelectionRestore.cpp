/*
 * Keeps a selection's content before a paste overwrites it and writes it back afterwards. lend
 * stores the content as a loan with a new id, giveBackLater adds the change count of the paste's
 * write and starts giveBack, and giveBack waits, then restores only if its loan is still the
 * current one and the count has not moved. The loan, behind its lock, is what ties these steps
 * together, so lend must finish before the paste writes.
 */
#include "TavloSystem/SelectionRestore.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/OwnWriteMarker.h"
#include "TavloSystem/PasteboardError.h"

#include <string>
#include <unordered_set>

namespace tavlo {

namespace {

// Whether the read delivered every type the selection declared, so writing it back loses nothing.
// The older text targets (STRING, TEXT, COMPOUND_TEXT, text/plain) are declared beside the UTF-8
// text but not read when it is there; they count as read with it, and writing the text back serves
// them again.
bool isWhole(const PasteboardSnapshot& snapshot)
{
    std::unordered_set<std::string> read;
    for (const PasteboardItemSnapshot& item : snapshot.items) {
        for (const PasteboardRepresentation& representation : item.representations)
            read.insert(representation.type);
    }
    const auto& aliases = X11SelectionTypes::legacyTypeAliases();
    // One declared type that was neither read nor covered by a read alias refuses the whole
    // snapshot: if an image was declared but left out by the read, the text that did arrive is not
    // kept either.
    for (const std::string& type : snapshot.declaredTypes) {
        if (read.contains(type))
            continue;
        const auto alias = aliases.find(type);
        if (alias == aliases.end() || !read.contains(alias->second))
            return false;
    }
    return true;
}

} // namespace

// The shifts give 67,108,864 and 268,435,456 bytes. No types are skipped, because a skipped type
// would count as unread in isWhole.
const ReadPolicy SelectionRestore::savePolicy{64 << 20, 256 << 20, {}, Duration::milliseconds(250)};

Task<std::optional<PasteboardPayload>> SelectionRestore::readWhole(PasteboardAccessing& selection, const Logger& logger)
{
    const PasteboardAccessState access = co_await selection.accessState();
    if (access != PasteboardAccessState::allowed)
        co_return std::nullopt;
    std::optional<PasteboardSnapshot> snapshot;
    // Only a superseded read gets the second attempt; any other failure ends the loop at once, and
    // so does a second superseded read.
    for (int attempt = 0; attempt < 2 && !snapshot; ++attempt) {
        bool superseded = false;
        try {
            snapshot = co_await selection.read(savePolicy);
        } catch (const PasteboardError& error) {
            superseded = error.errorCase() == PasteboardError::Case::superseded;
        } catch (...) {
            // Any other failure: nothing to keep.
            logger.error("Saving the selection before the paste failed: {}", publicValue(currentErrorTypeName()));
        }
        if (!snapshot && !superseded)
            break;
    }
    if (!snapshot || !isWhole(*snapshot))
        co_return std::nullopt;
    co_return PasteboardPayload{std::move(snapshot->items)};
}

std::shared_ptr<SelectionRestore> SelectionRestore::make(std::shared_ptr<PasteboardAccessing> selection, std::function<bool()> isWanted,
                                                         ContinuousClock& clock, Executor& executor)
{
    return std::make_shared<SelectionRestore>(Private{}, std::move(selection), std::move(isWanted), clock, executor);
}

SelectionRestore::SelectionRestore(Private, std::shared_ptr<PasteboardAccessing> selection, std::function<bool()> isWanted,
                                   ContinuousClock& clock, Executor& executor)
    : selection_(std::move(selection)), isWanted_(std::move(isWanted)), clock_(clock), executor_(executor),
      logger_(Log::logger(Log::Category::paste))
{
}

Task<void> SelectionRestore::lend()
{
    // Keeps the object alive across the suspensions below, even if the caller lets go of it.
    const auto self = shared_from_this();
    const std::uint64_t id = lastLoan_.withLock([](std::uint64_t& last) { return ++last; });
    if (!isWanted_()) {
        // Dropping the loan also calls off an earlier restore that is still waiting: its giveBack
        // finds no loan and stops.
        loan_.withLock([](std::optional<Loan>& loan) { loan.reset(); });
        co_return;
    }
    const std::optional<Loan> earlier = loan_.copy();
    std::optional<PasteboardPayload> saved;
    bool carried = false;
    // Say the selection held A and our paste of B produced count 7. If the count is still 7 at the
    // next paste, the selection shows B, so A is carried over; at 8 someone else wrote, and the
    // new content is read.
    if (earlier && earlier->changeCount) {
        const std::int64_t changeCount = co_await selection_->changeCount();
        carried = changeCount == *earlier->changeCount;
    }
    // An earlier loan with nothing saved is carried too, so our own pasted content is not mistaken
    // for the user's.
    if (carried)
        saved = earlier->saved;
    else
        saved = co_await readWhole(*selection_, logger_);
    loan_.withLock([&](std::optional<Loan>& loan) { loan = Loan{id, std::move(saved), std::nullopt}; });
}

void SelectionRestore::giveBackLater(std::int64_t changeCount)
{
    const std::optional<std::uint64_t> id = loan_.withLock([&](std::optional<Loan>& loan) -> std::optional<std::uint64_t> {
        // Without a loan there is nothing to restore, and a loan that already has a count has its
        // restore under way, so each loan starts at most one.
        if (!loan || loan->changeCount)
            return std::nullopt;
        loan->changeCount = changeCount;
        return loan->id;
    });
    if (id)
        spawnDetached(executor_, giveBack(weak_from_this(), *id));
}

// The loan stays until the write back is made: a paste in between either still finds its own
// paste there and carries what was kept, or finds the content put back and keeps that.
Task<void> SelectionRestore::giveBack(std::weak_ptr<SelectionRestore> weak, std::uint64_t id)
{
    // The task holds only a weak reference until it starts; from here it keeps the object alive
    // through the whole wait.
    const std::shared_ptr<SelectionRestore> self = weak.lock();
    if (!self)
        co_return;
    [[maybe_unused]] const bool slept = co_await self->clock_.sleep(restoreAfter);
    // Looks at 500 ms, 550 ms and so on up to 4,950 ms, at most 90 times, counting only the time
    // slept. When the limit is reached the restore goes ahead even though no read was seen.
    for (Duration waited = restoreAfter; waited < targetReadLimit; waited += targetReadPoll) {
        const bool taken = co_await self->selection_->ownWriteWasTaken();
        if (taken)
            break;
        [[maybe_unused]] const bool polled = co_await self->clock_.sleep(targetReadPoll);
    }
    const std::optional<Loan> loan = self->loan_.copy();
    // The id is compared after the wait, because a newer lend may have replaced the loan
    // meanwhile; that loan then has its own restore.
    if (!loan || loan->id != id)
        co_return;
    if (loan->saved) {
        const std::int64_t changeCount = co_await self->selection_->changeCount();
        if (changeCount != loan->changeCount) {
            self->logger_.info("The selection changed after the paste; not putting it back");
        } else {
            bool restored = true;
            try {
                [[maybe_unused]] const std::int64_t written = co_await self->selection_->write(*loan->saved, OwnWriteMarker::standard);
            } catch (...) {
                restored = false;
            }
            if (!restored)
                self->logger_.error("Putting the selection back after the paste failed");
        }
    }
    // The id is checked again because a lend may have stored a new loan during the write, and that
    // one must stay. A failed or skipped write also ends the loan, so it is not tried again.
    self->loan_.withLock([&](std::optional<Loan>& current) {
        if (current && current->id == id)
            current.reset();
    });
}

} // namespace tavlo
