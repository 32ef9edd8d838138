// Putting the previous clipboard back: saving it before a paste, the pending restore and its task,
// and the restore itself.
#include "TavloPaste/PasteService.h"

#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSystem/PasteboardError.h"

#include <unordered_set>

namespace tavlo {

namespace {

// Whether the read delivered every type the clipboard declared, so writing it back loses nothing.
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

const ReadPolicy PasteService::savePolicy{64 << 20, 256 << 20, {}, Duration::milliseconds(250)};

// An earlier paste's saved content serves again while the selection still shows that paste.
// Otherwise the selection is read, never when access is not granted outright (no prompt for a
// save), once more when a newer read displaced the first, and kept only when read whole.
Task<std::optional<PasteboardPayload>> PasteService::savedSelection(PasteboardAccessing& pasteboard, std::optional<SavedSelection> carried)
{
    if (carried) {
        const std::int64_t changeCount = co_await pasteboard.changeCount();
        if (changeCount == carried->changeCount)
            co_return std::move(carried->saved);
    }
    const PasteboardAccessState access = co_await pasteboard.accessState();
    if (access != PasteboardAccessState::allowed)
        co_return std::nullopt;

    std::optional<PasteboardSnapshot> snapshot;
    for (int attempt = 0; attempt < 2 && !snapshot; ++attempt) {
        bool superseded = false;
        try {
            snapshot = co_await pasteboard.read(savePolicy);
        } catch (const PasteboardError& error) {
            superseded = error.errorCase() == PasteboardError::Case::superseded;
        } catch (...) {
            // Any other failure: nothing to save.
            logger_.error("Saving the selection before the paste failed: {}", publicValue(currentErrorTypeName()));
        }
        if (!snapshot && !superseded)
            break;
    }
    if (!snapshot || !isWhole(*snapshot))
        co_return std::nullopt;
    co_return PasteboardPayload{std::move(snapshot->items)};
}

std::optional<PasteService::PendingRestore> PasteService::takePendingRestore()
{
    restoreTask_.cancel();
    return std::exchange(pendingRestore_, std::nullopt);
}

void PasteService::scheduleRestore(std::optional<SavedSelection> clipboard, std::optional<SavedSelection> primary,
                                   std::shared_ptr<PasteboardAccessing> pasted)
{
    const std::uint64_t id = ++lastRestoreID_;
    pendingRestore_ = PendingRestore{id, std::move(clipboard), std::move(primary)};
    restoreTask_ = spawn(executor_, restoreLater(weak_from_this(), id, &clock_, timing_.restoreClipboardAfter, std::move(pasted)));
}

// Cancelling only ends a wait; a restore already past them finds another or no pending restore.
Task<void> PasteService::restoreLater(std::weak_ptr<PasteService> service, std::uint64_t id, ContinuousClock* clock, Duration wait,
                                      std::shared_ptr<PasteboardAccessing> pasted)
{
    if (wait > Duration::zero()) {
        const bool slept = co_await clock->sleep(wait);
        if (!slept)
            co_return;
    }
    for (Duration waited = wait; waited < targetReadLimit; waited += targetReadPoll) {
        const bool taken = co_await pasted->ownWriteWasTaken();
        if (taken)
            break;
        const bool slept = co_await clock->sleep(targetReadPoll);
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
// and no use is recorded.
Task<void> PasteService::restoreSelection(bool isClipboard, SavedSelection pending)
{
    PasteboardAccessing& selection = isClipboard ? *services_.pasteboard : *services_.primarySelection;
    const std::string_view name = isClipboard ? "clipboard" : "PRIMARY selection";
    const std::int64_t changeCount = co_await selection.changeCount();
    if (changeCount != pending.changeCount) {
        logger_.info(isClipboard ? "Clipboard changed after the paste; not restoring" : "PRIMARY changed after the paste; not restoring");
        co_return;
    }
    bool restored = true;
    try {
        if (isClipboard)
            co_await write(std::move(pending.saved), std::nullopt);
        else
            co_await writeSelection(selection, std::move(pending.saved));
    } catch (...) {
        restored = false;
    }
    if (!restored)
        logger_.error("Restoring the previous {} failed", publicValue(name));
}

} // namespace tavlo
