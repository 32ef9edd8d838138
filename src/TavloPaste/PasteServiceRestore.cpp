// Putting the previous clipboard back: saving it before a paste, the pending restore and its task,
// and the restore itself.
#include "TavloPaste/PasteService.h"

#include "TavloSystem/SelectionRestore.h"

namespace tavlo {

// An earlier paste's saved content serves again while the selection still shows that paste;
// otherwise it is read whole.
Task<std::optional<PasteboardPayload>> PasteService::savedSelection(PasteboardAccessing& pasteboard, std::optional<SavedSelection> carried)
{
    if (carried) {
        const std::int64_t changeCount = co_await pasteboard.changeCount();
        if (changeCount == carried->changeCount)
            co_return std::move(carried->saved);
    }
    std::optional<PasteboardPayload> saved = co_await SelectionRestore::readWhole(pasteboard, logger_);
    co_return saved;
}

std::optional<PasteService::PendingRestore> PasteService::takePendingRestore()
{
    restoreTask_.cancel();
    return std::exchange(pendingRestore_, std::nullopt);
}

void PasteService::scheduleRestore(std::optional<SavedSelection> clipboard, std::optional<SavedSelection> primary,
                                   std::vector<std::shared_ptr<PasteboardAccessing>> pasted)
{
    const std::uint64_t id = ++lastRestoreID_;
    pendingRestore_ = PendingRestore{id, std::move(clipboard), std::move(primary)};
    restoreTask_ = spawn(executor_, restoreLater(weak_from_this(), id, &clock_, timing_.restoreClipboardAfter, std::move(pasted)));
}

// Cancelling only ends a wait; a restore already past them finds another or no pending restore.
Task<void> PasteService::restoreLater(std::weak_ptr<PasteService> service, std::uint64_t id, ContinuousClock* clock, Duration wait,
                                      std::vector<std::shared_ptr<PasteboardAccessing>> pasted)
{
    if (wait > Duration::zero()) {
        const bool slept = co_await clock->sleep(wait);
        if (!slept)
            co_return;
    }
    // The window read one of the selections its keystroke pastes from (a terminal's Shift+Insert
    // reads PRIMARY or, set to, the clipboard).
    for (Duration waited = wait; waited < SelectionRestore::targetReadLimit; waited += SelectionRestore::targetReadPoll) {
        bool taken = false;
        for (const std::shared_ptr<PasteboardAccessing>& selection : pasted)
            if (!taken)
                taken = co_await selection->ownWriteWasTaken();
        if (taken)
            break;
        const bool slept = co_await clock->sleep(SelectionRestore::targetReadPoll);
        if (!slept)
            co_return;
    }
    if (const std::shared_ptr<PasteService> alive = service.lock())
        co_await alive->restore(id);
}

Task<void> PasteService::restoreInTurn(std::uint64_t id)
{
    if (!pendingRestore_ || pendingRestore_->id != id)
        co_return;
    PendingRestore pending = *std::exchange(pendingRestore_, std::nullopt);
    if (pending.clipboard)
        co_await restoreSelection(true, std::move(*pending.clipboard));
    if (pending.primary)
        co_await restoreSelection(false, std::move(*pending.primary));
}

// The clipboard's restore is marked as the program's own write without a clip: capture skips it
// and no use is recorded. It happens only while the selection still holds the paste, so a copy the
// user made meanwhile stays, even one not yet counted.
Task<void> PasteService::restoreSelection(bool isClipboard, SavedSelection pending)
{
    PasteboardAccessing& selection = isClipboard ? *services_.pasteboard : *services_.primarySelection;
    const std::string_view name = isClipboard ? "clipboard" : "PRIMARY selection";
    std::optional<std::int64_t> changeCount;
    try {
        changeCount = co_await selection.writeUnlessChangedSince(std::move(pending.saved), OwnWriteMarker::standard, pending.changeCount);
    } catch (...) {
        // The pasteboard logged what it refused.
        logger_.error("Pasteboard write failed");
        logger_.error("Restoring the previous {} failed", publicValue(name));
        co_return;
    }
    if (!changeCount) {
        logger_.info(isClipboard ? "Clipboard changed after the paste; not restoring" : "PRIMARY changed after the paste; not restoring");
        co_return;
    }
    if (isClipboard)
        services_.ownWrites->record(*changeCount, std::nullopt);
}

} // namespace tavlo
