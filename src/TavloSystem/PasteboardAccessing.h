// The system pasteboard: its change count, its types, reading snapshots and writing payloads.
//
// read() and measure() fail with PasteboardError or, when the waiting caller is cancelled,
// CancellationError; write() fails with PasteboardError. The other operations never fail.
//
// A pasteboard that hears of every change may read each one as it is announced (readOnNotice)
// and hold the snapshots until capture takes them (noticedCopies); one that does not answers
// with none, and capture reads the pasteboard itself.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Desktop/ClipboardHandover.h"
#include "TavloDomain/PasteboardAccessState.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSystem/DetectedPatterns.h"
#include "TavloSystem/NoticeReadPlan.h"
#include "TavloSystem/NoticedCopy.h"
#include "TavloSystem/OwnWriteMarker.h"
#include "TavloSystem/PasteboardMeasurement.h"
#include "TavloSystem/ReadPolicy.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class PasteboardAccessing {
public:
    virtual ~PasteboardAccessing() = default;

    virtual Task<std::int64_t> changeCount() = 0;
    virtual Task<PasteboardAccessState> accessState() = 0;
    // The types each item declares, one list per item, in item order.
    virtual Task<std::vector<std::vector<std::string>>> declaredTypes() = 0;
    virtual Task<PasteboardSnapshot> read(ReadPolicy policy) = 0;
    // Counts the bytes of every representation a read under the policy's skip set and time-out
    // would deliver, without its size caps and without holding the content: what a copy too
    // large to read weighs.
    virtual Task<PasteboardMeasurement> measure(ReadPolicy policy) = 0;
    // The change count right after the write.
    virtual Task<std::int64_t> write(PasteboardPayload payload, OwnWriteMarker marker) = 0;
    // Writes only while the pasteboard still holds what the change to `since` put there:
    // the change count right after the write, or none when another copy came since. A pasteboard
    // that can let the server decide does, so that a copy made a moment before is never replaced
    // because its change had not been counted yet; the others compare the counts.
    virtual Task<std::optional<std::int64_t>> writeUnlessChangedSince(PasteboardPayload payload, OwnWriteMarker marker, std::int64_t since)
    {
        // Awaited into a named value (see rule 1 in Task.h).
        const std::int64_t current = co_await changeCount();
        if (current != since)
            co_return std::nullopt;
        const std::int64_t written = co_await write(std::move(payload), marker);
        co_return written;
    }
    virtual Task<DetectedPatterns> detectedPatterns() = 0;

    // Reads every change announced from now on under the plan; none stops it and drops what is
    // held.
    virtual void readOnNotice(std::optional<NoticeReadPlan>) { }
    // The copies read on notice of the changes after `after` up to `through`, oldest first, each
    // snapshot carrying its change count; waits until the reads of those changes have ended,
    // within the plan's time-out. What it returns, and whatever older is held, is held no longer.
    // A read that timed out after listing the types is among them, marked so; a change missing
    // from the list was not read on notice (its owner left before it was listed, or its read
    // failed).
    virtual Task<std::vector<NoticedCopy>> noticedCopies(std::int64_t /*after*/, std::int64_t /*through*/)
    {
        co_return std::vector<NoticedCopy>{};
    }

    // Whether another application has asked for the content of this process's last write, or
    // that content is no longer the pasteboard's: a paste's target has read it. A pasteboard that
    // cannot tell says yes.
    virtual Task<bool> ownWriteWasTaken() { co_return true; }

    // The window that took the pasteboard over with the change that moved the count to
    // `changeCount`, which tells who made the copy; none when the pasteboard cannot tell (no X
    // selection, a change older than those it remembers, or one that left it without owner).
    virtual Task<std::optional<std::uint32_t>> ownerWindow(std::int64_t /*changeCount*/) { co_return std::nullopt; }

    // At quit: what this process owns of the pasteboard goes to the desktop's clipboard manager,
    // when one runs, so that it outlives the process. A pasteboard that cannot hand over owns
    // nothing to hand.
    virtual Task<ClipboardHandover> handOverBeforeQuit() { co_return ClipboardHandover{}; }

    // Called right after each change (another client's copy or our own write) moved the count,
    // on the pasteboard's own thread; it must return at once. Replaces an earlier observer; a
    // pasteboard that hears of no changes never calls it.
    virtual void setChangeObserver(std::function<void()> /*observer*/) { }
};

} // namespace tavlo
