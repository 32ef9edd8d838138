// Sealing at rest on the clip repository's side: the sealed form of an edited text, the step that
// brings one stored clip in line with its sensitivity, the batch job over the whole library, and
// the purge of the plain traces that sealing leaves in the database files.
//
// Sealing rewrites rows, but SQLite keeps the old content in the write-ahead log until a
// checkpoint and the full-text index keeps the old terms until its segments merge. The purge runs
// the deleted-trace scrubber at once, recorded as owed (the scrubber's marker beside the library)
// for as long as no scrub has been seen to succeed, so a crash or a busy reader only postpones it
// to the next start.
#include "TavloStorage/ClipRepository.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Database/Connection.h"
#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/LogBound.h"
#include "TavloStorage/SealingPlan.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TextHash.h"
#include "TavloSupport/TimeSource.h"

#include <system_error>

namespace tavlo {

Task<ClipRepository::SealedEdit> ClipRepository::sealEditedText(std::string text, std::shared_ptr<ClipSealing> sealer)
{
    SealedEdit edit;
    bool failed = false;
    try {
        Task<std::vector<std::uint8_t>> sealing = sealer->seal(std::vector<std::uint8_t>(text.begin(), text.end()));
        edit.data = co_await sealing;
        Task<Digest> keyingContent = sealer->keyedHash(editedContentHash(text));
        edit.contentHash = co_await keyingContent;
        Task<Digest> keyingText = sealer->keyedHash(TextHash::digest(text));
        edit.textHash = co_await keyingText;
    } catch (const CancellationError&) {
        throw;
    } catch (...) {
        failed = true;
    }
    if (failed)
        throw StorageError(StorageError::Case::sealingFailed);
    co_return edit;
}

Task<std::optional<ClipSummary>> ClipRepository::applySealing(ClipID clip, bool purgeTraces)
{
    if (!sealer_)
        co_return std::nullopt;
    std::optional<SealingPlan> plan =
        co_await db_->writer().read([this, &clip](Connection& connection) { return makeSealingPlan(connection, clip, blobs_); });
    if (!plan)
        co_return std::nullopt;

    // Nothing is written unless every row could be sealed or opened, so a clip is never left with
    // some rows on each side by a failure of the sealer.
    bool openingFailed = false;
    try {
        Task<std::vector<SealingPlan::Pending>> rows = sealOrOpenRows(std::move(plan->rows), plan->seal, sealer_);
        plan->rows = co_await rows;
        Task<std::vector<SealingPlan::Pending>> originals = sealOrOpenRows(std::move(plan->originalRows), plan->seal, sealer_);
        plan->originalRows = co_await originals;
    } catch (const StorageError& error) {
        if (plan->seal || error.errorCase() != StorageError::Case::sealedContentUnavailable)
            throw;
        openingFailed = true;
    }
    if (openingFailed) {
        Log::logger(Log::Category::storage).error("A clip marked not sensitive cannot be opened; it stays sealed");
        throw StorageError(StorageError::Case::sealedContentUnavailable);
    }

    SealingPlan::Keyed keyed;
    if (plan->seal && plan->plainHashes) {
        // The text hash is keyed only together with the content hash; a stored hash of the wrong
        // length is keyed as it is, so the clip still ends keyed.
        Task<Digest> keyingContent = sealer_->keyedHash(Digest::decoded(plan->plainHashes->content));
        keyed.contentHash = co_await keyingContent;
        if (plan->plainHashes->text) {
            Task<Digest> keyingText = sealer_->keyedHash(Digest::decoded(*plan->plainHashes->text));
            keyed.textHash = co_await keyingText;
        }
    }
    if (plan->seal && plan->metadata) {
        Task<std::optional<SealingPlan::Bytes>> rewriting = sealOriginalMetadata(*plan->metadata, sealer_);
        keyed.metadata = co_await rewriting;
    }

    const Timestamp now = time_.now();
    std::optional<ClipSummary> summary = co_await db_->writer().write([this, &clip, &plan, &keyed, now](Connection& connection) {
        return applySealingPlan(connection, clip, *plan, keyed, blobs_, now, db_->clipChanges());
    });
    if (summary && plan->seal) {
        db_->noteKeyedHashesExist();
        if (purgeTraces)
            co_await purgeTracesAfterSealing();
    }
    co_return summary;
}

Task<std::int64_t> ClipRepository::sealOrOpenPendingClips()
{
    if (!sealer_)
        co_return 0;
    const std::vector<ClipID> candidates = co_await db_->writer().read([](Connection& connection) {
        Statement rows = connection.query(ClipPayloads::sealingWorkQuery());
        std::vector<ClipID> clips;
        while (rows.step())
            clips.emplace_back(StoredUUID::read(rows, 0));
        return clips;
    });

    std::int64_t count = 0;
    bool cancelled = false;
    for (const ClipID& clip : candidates) {
        // A quit during a launch that seals thousands of clips leaves the rest selected for the
        // next start, and their purge owed.
        if ((cancelled = co_await isCancelled()))
            break;
        // A large library seals many clips at launch, while the launch's long reads hold the log.
        co_await LogBound::waitBeforeStep(db_->writerWhileOpen(), db_->pacingClock());
        std::optional<ClipSummary> changed;
        try {
            Task<std::optional<ClipSummary>> sealing = applySealing(clip, false);
            changed = co_await sealing;
        } catch (const StorageError& error) {
            // A clip whose key is gone must not keep every later clip from being sealed; it has
            // been logged and stays selected for the next start.
            if (error.errorCase() != StorageError::Case::sealedContentUnavailable)
                throw;
        }
        if (changed)
            ++count;
    }

    if (count > 0 && cancelled) {
        db_->traceScrubber().recordPending();
        db_->traceScrubber().schedule();
    } else if (count > 0) {
        co_await purgeTracesAfterSealing();
    }
    if (count > 0)
        Log::logger(Log::Category::storage).notice("Sealed or opened {} clips", count);
    co_return count;
}

bool ClipRepository::purgeIsPending() const
{
    return db_->traceScrubber().isPending();
}

Task<void> ClipRepository::purgeTracesAfterSealing()
{
    DeletedTraceScrubber& scrubber = db_->traceScrubber();
    scrubber.recordPending();
    Task<bool> scrubbing = scrubber.scrub();
    if (co_await scrubbing)
        co_return;
    Log::logger(Log::Category::storage).notice("Purging deleted traces after sealing deferred");
    scrubber.schedule();
}

} // namespace tavlo
