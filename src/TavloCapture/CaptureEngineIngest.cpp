// The end of the capture road: handing a captured clip to the clip store and recording what
// happened in the ledger, and everything done with a copy its source marked as concealed (a
// password manager's), which never becomes an ordinary clip.
//
// A concealed copy is stored as a clip of sensitivity concealed that is deleted when the keep
// time is over, or held in memory for that time, or not kept at all; but for the first, the
// ledger notes a skipped concealed copy. When the stored copy only lifted an equal clip already
// in the library, that clip is deleted with the keep time only if the user does not protect it
// (pinned, locked, titled, on a pinboard): the copy must not take a kept clip with it. A copy that
// could not be sealed is never kept in the clear: it is dropped, and the ledger says so as a
// skipped concealed copy with the detail "sealingFailed".
#include "TavloCapture/CaptureEngine.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloCapture/CaptureFailure.h"
#include "TavloCapture/CaptureTypes.h"
#include "TavloCapture/MarkerTypes.h"
#include "TavloSupport/Log.h"

#include <algorithm>

namespace tavlo {

Task<std::optional<IngestResult>> CaptureEngine::ingest(CapturedClip clip, Timestamp at)
{
    if (clip.classification.expiresAfter)
        clip.classification.expiresAfter = std::clamp(*clip.classification.expiresAfter, -longestExpiry, longestExpiry);
    const std::optional<std::string> appBundleID = bundleIDOf(clip.provenance.app);
    const Sensitivity sensitivity = clip.classification.sensitivity;

    const std::optional<AppIdentity> app = clip.provenance.app;
    std::optional<IngestResult> result;
    std::optional<std::string> failure;
    lastIngestFailure_ = nullptr;
    bool unsealable = false;
    try {
        Task<IngestResult> ingesting = services_.store->ingest(std::move(clip));
        IngestResult stored = co_await ingesting;
        result = std::move(stored);
    } catch (...) {
        failure = CaptureFailure::describeCurrent();
        lastIngestFailure_ = std::current_exception();
        unsealable = CaptureFailure::currentIsSealingFailure();
    }
    if (failure) {
        logger_.error("Ingest failed: {}", publicValue(*failure));
        if (unsealable) {
            Task<void> recording = dropUnsealable(at, app, sensitivity);
            co_await recording;
        }
        co_return std::nullopt;
    }
    // A lifted clip was captured before; the store announces the lift itself.
    if (result->resultCase == IngestResult::Case::lifted)
        co_return result;

    lastCaptureAt_ = at;
    const ClipID id = result->summary.id;
    Task<void> recordingCapture = services_.ledger->append(LedgerEntry{LedgerEntry::Kind::captured, at, id, appBundleID, std::nullopt});
    co_await recordingCapture;
    if (sensitivity == Sensitivity::sensitive || sensitivity == Sensitivity::concealed) {
        Task<void> recordingMask = services_.ledger->append(LedgerEntry{LedgerEntry::Kind::masked, at, id, appBundleID, std::nullopt});
        co_await recordingMask;
    }
    co_return result;
}

// A sensitive copy the store could not seal (no key to be had) is lost: it is counted, written to
// the ledger without its content (a concealed copy by the concealed road, which records its own
// skip), and announced, so that the user learns of it and of what to do.
Task<void> CaptureEngine::dropUnsealable(Timestamp at, std::optional<AppIdentity> app, Sensitivity sensitivity)
{
    ++droppedSensitive_;
    if (sensitivity != Sensitivity::concealed) {
        Task<void> recording = services_.ledger->append(
            LedgerEntry{LedgerEntry::Kind::skippedConcealed, at, std::nullopt, bundleIDOf(app), std::string(unsealableDetail)});
        co_await recording;
    }
    droppedBroadcaster_.publish(DroppedSensitiveCopy{at, std::move(app)});
}

Task<void> CaptureEngine::handleConcealed(TypeSet types, std::optional<AppIdentity> app, Timestamp at, std::optional<NoticedCopy> noticed)
{
    if (configuration_.storeConcealed && configuration_.keepConcealedInMemory > Duration::zero()) {
        // A stored copy is recorded by its own captured and masked entries.
        Task<bool> storing = storeConcealedCopy(types, app, at, noticed);
        const bool stored = co_await storing;
        if (stored)
            co_return;
    }
    Task<bool> keeping = keepConcealedCopy(types, app, at, std::move(noticed));
    const bool kept = co_await keeping;
    std::optional<std::string> detail;
    if (kept)
        detail = "memoryOnly";
    Task<void> recording = refuse(LedgerEntry::Kind::skippedConcealed, at, app, std::move(detail));
    co_await recording;
}

Task<std::optional<PasteboardSnapshot>> CaptureEngine::readConcealed(TypeSet types, std::optional<AppIdentity> app, Timestamp at,
                                                                     std::optional<NoticedCopy> noticed)
{
    TypeSet skip = configuration_.skipTypes(types);
    if (!CaptureTypes::hasCapturableType(types, skip))
        co_return std::nullopt;
    Task<std::optional<PasteboardSnapshot>> reading =
        readSnapshot(std::move(types), std::move(skip), std::nullopt, bundleIDOf(app), at, std::move(noticed));
    std::optional<PasteboardSnapshot> snapshot = co_await reading;
    if (!snapshot || !SnapshotContent(*snapshot).hasData)
        co_return std::nullopt;
    co_return snapshot;
}

namespace {

// Where a concealed copy came from: the application only, never its window.
Provenance concealedProvenance(std::optional<AppIdentity> app, bool remote, Timestamp at)
{
    Provenance provenance;
    provenance.app = std::move(app);
    if (remote)
        provenance.remoteDevice = std::string(CaptureEngine::remoteDeviceLabel);
    provenance.capturedAt = at;
    return provenance;
}

} // namespace

Task<bool> CaptureEngine::storeConcealedCopy(TypeSet types, std::optional<AppIdentity> app, Timestamp at,
                                             std::optional<NoticedCopy> noticed)
{
    const bool remote = types.contains(std::string(MarkerTypes::remoteClipboard));
    Task<std::optional<PasteboardSnapshot>> reading = readConcealed(std::move(types), app, at, std::move(noticed));
    std::optional<PasteboardSnapshot> snapshot = co_await reading;
    if (!snapshot)
        co_return false;
    SnapshotContent content(*snapshot);
    const SharedText text = std::move(content.plainText);
    Task<ClassifiedSnapshot> classifying = classified(std::move(*snapshot), text, app);
    ClassifiedSnapshot judged = co_await classifying;
    Classification classification = std::move(judged.classification);
    const Duration keepTime = configuration_.keepConcealedInMemory;
    classification.sensitivity = Sensitivity::concealed;
    classification.expiresAfter = keepTime;

    CapturedClip clip = capturedClipOf(std::move(judged.snapshot), text, std::move(content.fileURLs), concealedProvenance(app, remote, at),
                                       std::move(classification));
    Task<std::optional<IngestResult>> ingesting = ingest(std::move(clip), at);
    const std::optional<IngestResult> result = co_await ingesting;
    if (!result)
        co_return false;
    if (result->resultCase == IngestResult::Case::lifted) {
        Task<bool> checking = isProtected(result->summary);
        const bool kept = co_await checking;
        if (kept)
            co_return true;
    }
    storedConcealed_.insert_or_assign(result->summary.id, at.advancedSaturating(keepTime));
    co_return true;
}

Task<bool> CaptureEngine::keepConcealedCopy(TypeSet types, std::optional<AppIdentity> app, Timestamp at, std::optional<NoticedCopy> noticed)
{
    if (configuration_.keepConcealedInMemory <= Duration::zero())
        co_return false;
    const bool remote = types.contains(std::string(MarkerTypes::remoteClipboard));
    Task<std::optional<PasteboardSnapshot>> reading = readConcealed(std::move(types), app, at, std::move(noticed));
    std::optional<PasteboardSnapshot> snapshot = co_await reading;
    if (!snapshot)
        co_return false;
    std::optional<std::string> plainText = SnapshotContent(*snapshot).plainText;
    concealed_.keep(std::move(*snapshot), std::move(plainText), concealedProvenance(std::move(app), remote, at),
                    configuration_.keepConcealedInMemory, at);
    co_return true;
}

Task<bool> CaptureEngine::isProtected(ClipSummary summary)
{
    if (summary.isPinned || summary.isLocked || summary.title)
        co_return true;
    bool onPinboard = true; // not known to be unprotected: kept
    try {
        Task<std::optional<ClipDetail>> reading = services_.store->detail(summary.id);
        const std::optional<ClipDetail> detail = co_await reading;
        onPinboard = !detail || !detail->pinboards.empty();
    } catch (...) {
        ignoringFailure("a clip not known to be unprotected is kept", std::current_exception());
    }
    co_return onPinboard;
}

Task<std::vector<ConcealedCapture>> CaptureEngine::concealedCaptures()
{
    co_await serial_.schedule();
    purgeExpiredConcealed();
    co_return concealed_.records();
}

void CaptureEngine::purgeExpiredConcealed()
{
    const Timestamp now = services_.time->now();
    concealed_.sweep(now);
    std::vector<ClipID> expired;
    for (const auto& [clip, deletion] : storedConcealed_) {
        if (deletion <= now)
            expired.push_back(clip);
    }
    deleteStoredConcealed(std::move(expired));
}

void CaptureEngine::deleteStoredConcealed(std::vector<ClipID> clips)
{
    if (clips.empty())
        return;
    for (const ClipID& clip : clips)
        storedConcealed_.erase(clip);
    // Nobody waits for it, the engine least: a deletion cut off by suspend finishes after wake.
    spawnDetached(executor_, deleteClips(services_.store, std::move(clips)));
}

Task<void> CaptureEngine::deleteClips(std::shared_ptr<ClipStore> store, std::vector<ClipID> clips)
{
    std::optional<std::string> failure;
    Task<void> deleting = store->delete_(std::move(clips));
    try {
        co_await deleting;
    } catch (...) {
        failure = CaptureFailure::describeCurrent();
    }
    if (failure)
        Log::logger(Log::Category::capture).error("Deleting kept concealed clips failed: {}", publicValue(*failure));
}

} // namespace tavlo
