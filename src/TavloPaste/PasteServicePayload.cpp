// What a paste writes and records: the prepared payload (pasted files, the concealed marker), the
// marked write, the clip's use and the target's paste delay.
#include "TavloPaste/PasteService.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloDomain/ConcealedMarker.h"
#include "TavloDomain/PasteError.h"
#include "TavloDomain/StorageError.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <exception>

namespace tavlo {

// The sensitivity lookup runs beside the pasted-files folder; a failure of the folder is thrown
// only once the lookup has ended.
Task<PasteboardPayload> PasteService::preparePayload(PasteboardPayload payload, std::optional<ClipID> clip)
{
    const ChildTask<bool> sensitive = ChildTask<bool>::start(executor_, isSensitiveClip(clip));
    std::exception_ptr failure;
    if (PasteFileMaterializer::needsMaterialization(payload.items)) {
        try {
            payload.items = co_await files_->materialize(std::move(payload.items));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    const bool isSensitive = co_await sensitive.result();
    if (failure)
        std::rethrow_exception(failure);
    if (isSensitive)
        markConcealed(payload);
    co_return payload;
}

// A clip whose sensitivity cannot be learnt counts as sensitive: the lookup failed, or the clip
// was deleted or expired after it was chosen (a sensitive clip expiring under the open panel is
// the usual case).
Task<bool> PasteService::isSensitiveClip(std::optional<ClipID> clip)
{
    if (!clip)
        co_return false;
    std::vector<ClipID> clips{*clip};
    std::optional<std::vector<ClipSummary>> summaries;
    try {
        summaries = co_await services_.store->summaries(std::move(clips));
    } catch (...) {
        ignoringFailure("a clip of unknown sensitivity is treated as sensitive", std::current_exception());
    }
    co_return !summaries || summaries->empty() || summaries->front().sensitivity != Sensitivity::none;
}

// A failed profile lookup only means the global delay.
Task<std::optional<Duration>> PasteService::pasteDelay(std::optional<std::string> bundleID, std::optional<Duration> global)
{
    if (!bundleID)
        co_return global;
    std::optional<AppProfile> profile;
    try {
        profile = co_await services_.profiles->profile(std::move(*bundleID));
    } catch (...) {
        ignoringFailure("no profile, the global delay", std::current_exception());
    }
    if (profile && profile->pasteDelay)
        co_return profile->pasteDelay;
    co_return global;
}

Task<std::int64_t> PasteService::write(PasteboardPayload payload, std::optional<ClipID> clip)
{
    const std::int64_t changeCount = co_await writeSelection(*services_.pasteboard, std::move(payload));
    services_.ownWrites->record(changeCount, clip);
    co_return changeCount;
}

Task<std::int64_t> PasteService::writeSelection(PasteboardAccessing& selection, PasteboardPayload payload)
{
    std::optional<std::int64_t> changeCount;
    try {
        changeCount = co_await selection.write(std::move(payload), OwnWriteMarker::standard);
    } catch (...) {
        // The pasteboard logged what it refused; the caller learns only that the write failed.
    }
    if (!changeCount) {
        logger_.error("Pasteboard write failed");
        throw PasteError::pasteboardWriteFailed();
    }
    co_return *changeCount;
}

Task<void> PasteService::copyToPrimary(PasteboardPayload payload)
{
    bool written = true;
    try {
        co_await writeSelection(*services_.primarySelection, std::move(payload));
    } catch (...) {
        written = false;
    }
    if (!written)
        logger_.error("Could not give PRIMARY the copy; Shift+Insert pastes what was selected before");
}

// Shift+Insert reads PRIMARY, so PRIMARY holds the pasted content for the keystroke. It is not
// recorded as an own write: capture watches the clipboard only, whose change counts the registry
// keeps.
Task<std::optional<PasteService::SavedSelection>> PasteService::ownPrimary(PasteboardPayload payload, bool restoring,
                                                                           std::optional<SavedSelection> carried)
{
    PasteboardAccessing& primary = *services_.primarySelection;
    std::optional<PasteboardPayload> saved;
    if (restoring)
        saved = co_await savedSelection(primary, std::move(carried));
    const std::int64_t changeCount = co_await writeSelection(primary, std::move(payload));
    if (!saved)
        co_return std::nullopt;
    co_return SavedSelection{std::move(*saved), changeCount};
}

// A clip deleted between choice and paste has no use to record; that is no failure.
Task<void> PasteService::recordUse(std::optional<ClipID> clip, UseEvent event)
{
    if (!clip)
        co_return;
    enum class Result { recorded, clipGone, failed };
    Result result = Result::recorded;
    try {
        co_await services_.store->recordUse(*clip, std::move(event));
    } catch (const StorageError& error) {
        result = error.errorCase() == StorageError::Case::clipNotFound ? Result::clipGone : Result::failed;
    } catch (...) {
        result = Result::failed;
    }
    if (result == Result::clipGone)
        logger_.info("The clip no longer exists; its use is not recorded");
    else if (result == Result::failed)
        logger_.error("Could not record the clip's use");
}

} // namespace tavlo
