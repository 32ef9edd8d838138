// Building the captured clip of an admitted copy (where it came from, its hashes) and merging a
// quick repeated copy into the previous clip after it was stored: copying twice appends, the
// setting `doubleCopyAppends`; and keeping one clip of a selection that grew while it was made.
//
// A repeated copy is the same content copied again at once, normally the copy shortcut pressed
// twice: the first copy inserted a clip, the second found it equal and lifted it. Files merge
// into one file clip; text is appended to the previous clip's text. A merge never loses the
// stored copy: a failure is logged and the lifted result stands, with the steps already done
// left done.
//
// A selection that grows is a terminal's double- then triple-click with select-to-clipboard: the
// word becomes the clipboard, then the whole line. Only the line is what the user meant, so the
// word's clip, made by the copy just before, gives way to it.
#include "TavloCapture/CaptureEngine.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloCapture/CaptureFailure.h"
#include "TavloCapture/ContentHashing.h"
#include "TavloCapture/MarkerTypes.h"

#include <algorithm>

namespace tavlo {

namespace {

// The snapshot of a stored clip, for reading its text and files.
PasteboardSnapshot storedSnapshot(PasteboardPayload payload)
{
    return PasteboardSnapshot{0, std::move(payload.items), {}};
}

} // namespace

Task<WindowContext> CaptureEngine::lookUpWindowContext(std::shared_ptr<WindowContextProviding> provider,
                                                       std::optional<RunningAppHandle> handle)
{
    if (!handle)
        co_return WindowContext{};
    WindowContext context = co_await provider->context(handle->pid, windowContextTimeout);
    co_return context;
}

Provenance CaptureEngine::provenanceOf(std::optional<AppIdentity> app, const WindowContext& window, const SnapshotContent& content,
                                       const TypeSet& types, Timestamp at)
{
    // A copy from another device was made on no screen of this machine.
    const bool remote = types.contains(std::string(MarkerTypes::remoteClipboard));
    Provenance provenance;
    provenance.app = std::move(app);
    provenance.windowTitle = window.windowTitle;
    provenance.url = content.sourceURL ? content.sourceURL : window.url;
    provenance.documentPath = window.documentPath;
    if (remote)
        provenance.remoteDevice = std::string(remoteDeviceLabel);
    else
        provenance.display = window.display;
    provenance.capturedAt = at;
    return provenance;
}

std::optional<Duration> CaptureEngine::shorterExpiry(std::optional<Duration> classified, std::optional<Duration> profiled)
{
    if (!profiled)
        return classified;
    if (!classified)
        return profiled;
    return std::min(*classified, *profiled);
}

Task<CaptureEngine::ClassifiedSnapshot> CaptureEngine::classified(PasteboardSnapshot snapshot, SharedText text,
                                                                  std::optional<AppIdentity> source)
{
    // The classifier shares the items rather than copying them: for a copied folder of 200,000
    // files a copy was 16 MB more at the copy's peak.
    auto shared = std::make_shared<PasteboardSnapshot>(std::move(snapshot));
    Classification classification;
    {
        Task<Classification> classifying = services_.classifier->classify(shared, std::move(text), std::move(source));
        classification = co_await classifying;
    }
    // The finished task let go of its share; a classifier that kept one keeps it intact.
    if (shared.use_count() == 1)
        co_return ClassifiedSnapshot{std::move(*shared), std::move(classification)};
    co_return ClassifiedSnapshot{*shared, std::move(classification)};
}

CapturedClip CaptureEngine::capturedClipOf(PasteboardSnapshot snapshot, SharedText text, FileURLList fileURLs, Provenance provenance,
                                           Classification classification)
{
    CapturedClip clip;
    clip.contentHash = ContentHashing::contentHash(snapshot);
    if (text)
        clip.textHash = ContentHashing::textHash(*text);
    clip.snapshot = std::move(snapshot);
    clip.plainText = std::move(text);
    clip.fileURLs = std::move(fileURLs);
    clip.provenance = std::move(provenance);
    clip.classification = std::move(classification);
    return clip;
}

Task<IngestResult> CaptureEngine::mergeDoubleCopy(IngestResult result, CopyForMerge copy, Timestamp at)
{
    const std::int64_t changeCount = copy.changeCount;
    Task<bool> replacing = replaceGrownSelection(result, copy, at);
    const bool replaced = co_await replacing;
    if (result.resultCase == IngestResult::Case::inserted) {
        // Whatever the setting says, so switching it on takes effect at the next copy.
        lastInsertedCopy_ = InsertedCopy{result.summary.id, changeCount, at, std::move(copy.provenance.app), std::move(copy.plainText)};
        co_return result;
    }
    if (replaced)
        co_return result;
    const ClipSummary duplicate = result.summary;
    // The current setting, not the one the run started with.
    if (!configuration_.doubleCopyAppends || !lastInsertedCopy_ || lastInsertedCopy_->id != duplicate.id
        || changeCount != lastInsertedCopy_->changeCount + 1 || at > lastInsertedCopy_->at.advancedSaturating(mergeWindow)
        || duplicate.sensitivity != Sensitivity::none)
        co_return result;
    // Cleared before the first store call, so a third copy during the merge cannot start another.
    lastInsertedCopy_.reset();

    std::vector<ClipSummary> recent;
    try {
        std::vector<ClipSummary> newest = co_await services_.store->recentSummaries(2);
        recent = std::move(newest);
    } catch (...) {
        ignoringFailure("the copy stays a normal lifted clip", std::current_exception());
        co_return result;
    }
    if (recent.size() != 2 || recent[0].id != duplicate.id || recent[1].sensitivity != Sensitivity::none)
        co_return result;
    const ClipSummary previous = recent[1];

    std::optional<std::string> failure;
    try {
        Task<std::optional<IngestResult>> mergingFiles = mergeFiles(copy, previous, duplicate, at);
        std::optional<IngestResult> files = co_await mergingFiles;
        if (files)
            co_return std::move(*files);
        if (!copy.plainText || copy.hasFiles)
            co_return result;
        Task<IngestResult> mergingText = mergeText(std::move(copy.plainText), previous, duplicate, at);
        IngestResult text = co_await mergingText;
        co_return text;
    } catch (...) {
        failure = CaptureFailure::describeCurrent();
    }
    logger_.error("Copy-merge failed: {}", publicValue(*failure));
    co_return result;
}

Task<bool> CaptureEngine::replaceGrownSelection(const IngestResult& result, const CopyForMerge& copy, Timestamp at)
{
    const std::int64_t changeCount = copy.changeCount;
    // A copy credited to no application could be any program's: nothing says the two are one
    // selection.
    if (!lastInsertedCopy_ || lastInsertedCopy_->id == result.summary.id || !lastInsertedCopy_->app
        || lastInsertedCopy_->app != copy.provenance.app || changeCount != lastInsertedCopy_->changeCount + 1
        || at > lastInsertedCopy_->at.advancedSaturating(mergeWindow) || !copy.plainText || copy.hasFiles
        || result.summary.sensitivity != Sensitivity::none || !lastInsertedCopy_->plainText
        || copy.plainText->size() <= lastInsertedCopy_->plainText->size()
        || copy.plainText->find(*lastInsertedCopy_->plainText) == std::string::npos)
        co_return false;
    const ClipID previousID = lastInsertedCopy_->id;
    // Cleared before the first store call, so a copy during the replacement cannot start another.
    lastInsertedCopy_.reset();

    std::optional<std::string> failure;
    try {
        std::vector<ClipSummary> recent = co_await services_.store->recentSummaries(2);
        // A clip the user pinned, locked or named in the meantime is theirs to keep.
        if (recent.size() != 2 || recent[0].id != result.summary.id || recent[1].id != previousID
            || recent[1].sensitivity != Sensitivity::none || recent[1].isPinned || recent[1].isLocked || recent[1].title)
            co_return false;
        Task<void> deleting = services_.store->delete_({previousID});
        co_await deleting;
        mergeBroadcaster_.publish(CopyMerge{result.summary.id, CopyMerge::Kind::text(), at});
        co_return true;
    } catch (...) {
        failure = CaptureFailure::describeCurrent();
    }
    logger_.error("Copy-merge failed: {}", publicValue(*failure));
    co_return false;
}

Task<std::optional<IngestResult>> CaptureEngine::mergeFiles(const CopyForMerge& copy, ClipSummary previous, ClipSummary duplicate,
                                                            Timestamp at)
{
    // A clip the user pinned, locked or named is left as it is.
    if (!copy.hasFiles || previous.kind != ContentKind::file || previous.isPinned || previous.isLocked || previous.title)
        co_return std::nullopt;
    PasteboardPayload stored = co_await services_.store->snapshot(previous.id);
    if (SnapshotContent(storedSnapshot(stored)).fileURLs.empty())
        co_return std::nullopt;
    PasteboardPayload repeated = co_await services_.store->snapshot(duplicate.id);

    PasteboardSnapshot merged{copy.changeCount, std::move(stored.items), {}};
    merged.items.insert(merged.items.end(), std::make_move_iterator(repeated.items.begin()), std::make_move_iterator(repeated.items.end()));
    for (const PasteboardItemSnapshot& item : merged.items) {
        for (const PasteboardRepresentation& representation : item.representations) {
            if (std::find(merged.declaredTypes.begin(), merged.declaredTypes.end(), representation.type) == merged.declaredTypes.end())
                merged.declaredTypes.push_back(representation.type);
        }
    }
    SnapshotContent content(merged);
    const SharedText text = std::move(content.plainText);
    Task<ClassifiedSnapshot> classifying = classified(std::move(merged), text, copy.provenance.app);
    ClassifiedSnapshot judged = co_await classifying;
    const auto fileCount = static_cast<std::int64_t>(content.fileURLs.size());
    CapturedClip mergedClip =
        capturedClipOf(std::move(judged.snapshot), text, std::move(content.fileURLs), copy.provenance, std::move(judged.classification));

    // Straight to the store: the merged clip is no new capture for the ledger.
    Task<IngestResult> ingesting = services_.store->ingest(std::move(mergedClip));
    IngestResult result = co_await ingesting;
    std::vector<ClipID> replaced;
    for (const ClipID& id : {previous.id, duplicate.id}) {
        if (id != result.summary.id)
            replaced.push_back(id);
    }
    Task<void> deleting = services_.store->delete_(std::move(replaced));
    co_await deleting;
    mergeBroadcaster_.publish(CopyMerge{result.summary.id, CopyMerge::Kind::files(fileCount), at});
    co_return result;
}

Task<IngestResult> CaptureEngine::mergeText(SharedText text, ClipSummary previous, ClipSummary duplicate, Timestamp at)
{
    const PasteboardPayload stored = co_await services_.store->snapshot(previous.id);
    const std::optional<std::string> previousText = SnapshotContent(storedSnapshot(stored)).plainText;
    if (!previousText)
        co_return IngestResult::lifted(std::move(duplicate));

    Task<ClipSummary> replacing =
        services_.store->apply(ClipMutation{ClipMutation::ReplaceText{*previousText + "\n" + *text}}, previous.id);
    co_await replacing;
    // The previous clip moves to the top with one more copy counted, in the duplicate's place.
    Task<ClipSummary> recording = services_.store->recordUse(previous.id, UseEvent{UseEvent::Copied{}});
    const ClipSummary merged = co_await recording;
    Task<void> deleting = services_.store->delete_({duplicate.id});
    co_await deleting;
    mergeBroadcaster_.publish(CopyMerge{merged.id, CopyMerge::Kind::text(), at});
    co_return IngestResult::lifted(merged);
}

} // namespace tavlo
