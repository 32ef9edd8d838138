// The captures on demand, which bypass the poll: what is on the pasteboard now, a given text as if
// copied, and a copy that was skipped for its size that the user keeps after all. None of them
// asks the capture policy or applies the user's refusing rules; they work started or not. Beside
// them, the copy made before the start, which goes the poll's road, policy and rules included.
#include "TavloCapture/CaptureEngine.h"

#include "TavloCapture/CaptureFailure.h"
#include "TavloCapture/MarkerTypes.h"
#include "TavloCapture/PasteboardText.h"

#include <algorithm>
#include <utility>

namespace tavlo {

namespace {

std::set<std::string> unionOf(const std::vector<std::vector<std::string>>& itemTypes)
{
    std::set<std::string> types;
    for (const std::vector<std::string>& item : itemTypes)
        types.insert(item.begin(), item.end());
    return types;
}

} // namespace

Task<void> CaptureEngine::pollNow()
{
    co_await serial_.schedule();
    if (isStarted_)
        co_await poll(true);
}

Task<void> CaptureEngine::takeCopyMadeBeforeStart()
{
    co_await serial_.schedule();
    if (!isStarted_)
        co_return;
    const std::int64_t count = co_await services_.pasteboard->changeCount();
    lastSeenChangeCount_ = count;
    Task<void> handling = handleChange(count, std::nullopt);
    co_await handling;
}

Task<std::optional<IngestResult>> CaptureEngine::captureNow()
{
    co_await serial_.schedule();
    const std::int64_t count = co_await services_.pasteboard->changeCount();
    // The next poll does not take this change again.
    lastSeenChangeCount_ = count;
    missed_ = MissedCopies{};

    const ItemTypes itemTypes = co_await services_.pasteboard->declaredTypes();
    const TypeSet types = unionOf(itemTypes);
    if (types.empty() || types.contains(OwnWriteMarker::standard.ownType))
        co_return std::nullopt;
    Task<std::optional<AppIdentity>> crediting = creditedChange(count);
    const std::optional<AppIdentity> app = co_await crediting;
    const Timestamp now = services_.time->now();
    if (MarkerTypes::isTransient(types)) {
        Task<void> refusal = refuse(LedgerEntry::Kind::skippedTransient, now, app, std::nullopt);
        co_await refusal;
        co_return std::nullopt;
    }
    if (types.contains(std::string(MarkerTypes::concealed))) {
        Task<void> handling = handleConcealed(types, app, now, std::nullopt);
        co_await handling;
        co_return std::nullopt;
    }
    Task<std::optional<IngestResult>> capturing = captureChange(itemTypes, types, app, now, false, false, std::nullopt);
    std::optional<IngestResult> result = co_await capturing;
    co_return result;
}

Task<std::optional<IngestResult>> CaptureEngine::captureText(std::string text, std::optional<AppIdentity> source)
{
    co_await serial_.schedule();
    if (text.empty())
        co_return std::nullopt;
    const Timestamp now = services_.time->now();
    PasteboardSnapshot snapshot{-1,
                                {PasteboardItemSnapshot{{PasteboardRepresentation{std::string(PasteboardText::utf8PlainTextType),
                                                                                  std::vector<std::uint8_t>(text.begin(), text.end())}}}},
                                {std::string(PasteboardText::utf8PlainTextType)}};
    Task<Classification> classifying = services_.classifier->classify(std::make_shared<const PasteboardSnapshot>(snapshot), text, source);
    Classification classification = co_await classifying;
    Task<std::optional<AppProfile>> profileLookup = profile(bundleIDOf(source));
    const std::optional<AppProfile> appProfile = co_await profileLookup;
    if (appProfile)
        classification.expiresAfter = shorterExpiry(classification.expiresAfter, appProfile->expiresAfter);

    Provenance provenance;
    provenance.app = std::move(source);
    provenance.capturedAt = now;
    SnapshotContent content(snapshot);
    CapturedClip clip = capturedClipOf(std::move(snapshot), std::move(content.plainText), std::move(content.fileURLs),
                                       std::move(provenance), std::move(classification));
    Task<std::optional<IngestResult>> ingesting = ingest(std::move(clip), now);
    std::optional<IngestResult> result = co_await ingesting;
    // Whoever asked for the text to be stored learns why it was not (a full disk, a damaged library).
    if (!result && lastIngestFailure_)
        std::rethrow_exception(std::exchange(lastIngestFailure_, nullptr));
    co_return result;
}

Task<std::optional<IngestResult>> CaptureEngine::keepSkippedCopy(UUID skippedCopy)
{
    co_await serial_.schedule();
    const auto found =
        std::find_if(skipped_.begin(), skipped_.end(), [&](const SkippedRecord& record) { return record.id == skippedCopy; });
    if (found == skipped_.end())
        co_return std::nullopt;
    // Gone from here on, whatever happens: a skipped copy is kept at most once.
    const SkippedRecord record = *found;
    skipped_.erase(found);

    const std::int64_t count = co_await services_.pasteboard->changeCount();
    if (count != record.changeCount)
        co_return std::nullopt; // the user has copied something else since
    const ItemTypes itemTypes = co_await services_.pasteboard->declaredTypes();
    const TypeSet types = unionOf(itemTypes);
    if (types.empty() || types.contains(OwnWriteMarker::standard.ownType) || MarkerTypes::isTransient(types)
        || types.contains(std::string(MarkerTypes::concealed)))
        co_return std::nullopt;

    const Timestamp now = services_.time->now();
    Task<std::optional<IngestResult>> capturing = captureChange(itemTypes, types, record.app, now, false, true, std::nullopt);
    std::optional<IngestResult> result = co_await capturing;
    if (!result)
        co_return std::nullopt;
    // The part saved when the copy was skipped gives way to the whole.
    if (record.partialClip && *record.partialClip != result->summary.id) {
        std::optional<std::string> failure;
        Task<void> deleting = services_.store->delete_({*record.partialClip});
        try {
            co_await deleting;
        } catch (...) {
            failure = CaptureFailure::describeCurrent();
        }
        if (failure)
            logger_.error("Removing the partial clip failed: {}", publicValue(*failure));
    }
    co_return result;
}

} // namespace tavlo
