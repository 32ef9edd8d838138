// The admission of one copy, `captureChange`: the order of the checks that decide whether a copy
// is read and kept, what each refusal records in the ledger, how a copy too large to read whole is
// measured, reported and remembered as a skipped copy, and the per-application rules.
//
// To drop a copy is to return nothing silently; to refuse it is to record why in the ledger. The
// user's rules that can refuse a copy apply only to copies found by polling (`automatic`); the
// keep-a-skipped-copy road lifts the size caps and text-only capture. The run works on a copy of
// the configuration taken at its start, so an update meanwhile does not change its rules.
#include "TavloCapture/CaptureEngine.h"

#include "Platform/Concurrency/ChildTask.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Text/UserPatterns.h"
#include "TavloCapture/CaptureTypes.h"
#include "TavloCapture/CleanedLink.h"
#include "TavloCapture/MarkerTypes.h"
#include "TavloDomain/CaptureContentType.h"

#include <algorithm>
#include <limits>

namespace tavlo {

namespace {

bool hasRepresentations(const PasteboardSnapshot& snapshot)
{
    return std::any_of(snapshot.items.begin(), snapshot.items.end(),
                       [](const PasteboardItemSnapshot& item) { return !item.representations.empty(); });
}

bool declaresFiles(const std::set<std::string>& types)
{
    return types.contains("public.file-url") || types.contains("NSFilenamesPboardType");
}

// The working rules of one run.
CaptureConfiguration workingConfiguration(CaptureConfiguration configuration, bool keepingSkippedCopy, bool lowOnDisk)
{
    if (keepingSkippedCopy) {
        configuration.textOnly = false;
        configuration.readPolicy.maxBytesPerRepresentation = std::numeric_limits<std::int64_t>::max();
        configuration.readPolicy.maxBytesTotal = std::numeric_limits<std::int64_t>::max();
    } else {
        // Little free disk space makes capture keep text only.
        configuration.textOnly = configuration.textOnly || lowOnDisk;
    }
    return configuration;
}

} // namespace

Task<std::optional<IngestResult>> CaptureEngine::captureChange(ItemTypes itemTypes, TypeSet types, std::optional<AppIdentity> app,
                                                               Timestamp at, bool automatic, bool keepingSkippedCopy,
                                                               std::optional<NoticedCopy> noticed)
{
    const CaptureConfiguration working = workingConfiguration(configuration_, keepingSkippedCopy, isLowOnDisk_);

    if (const std::optional<EarlyRefusal> early = refusalBeforeReading(types, working, automatic)) {
        if (early->detail) {
            Task<void> refusal = refuse(LedgerEntry::Kind::skippedExcludedApp, at, app, early->detail);
            co_await refusal;
        }
        co_return std::nullopt;
    }
    const TypeSet skip = working.skipTypes(types);

    // The front window is read while the pasteboard is, and awaited right after, on every path.
    Task<std::optional<RunningAppHandle>> handleLookup = frontmostHandle(app);
    const std::optional<RunningAppHandle> handle = co_await handleLookup;
    const ChildTask<WindowContext> windowLookup =
        ChildTask<WindowContext>::start(executor_, lookUpWindowContext(services_.windowContext, handle));
    Task<std::optional<PasteboardSnapshot>> reading =
        readSnapshot(types, skip, working.readPolicy, bundleIDOf(app), at, std::move(noticed));
    std::optional<PasteboardSnapshot> snapshot = co_await reading;
    Task<WindowContext> windowContext = windowLookup.result();
    WindowContext window = co_await windowContext;
    if (!snapshot)
        co_return std::nullopt;
    SnapshotContent content(*snapshot);

    // What the caps left out is counted, never held.
    std::optional<OversizedCopySize> measured;
    if (!keepingSkippedCopy) {
        ReadPolicy policy = working.readPolicy;
        policy.skipTypes = skip;
        Task<std::optional<OversizedCopySize>> measuring =
            measureOversizedCopy(services_.pasteboard, itemTypes, snapshot->changeCount, snapshot->items, std::move(policy));
        std::optional<OversizedCopySize> size = co_await measuring;
        measured = size;
    }
    if (!content.hasData) {
        // Read whole and empty: nothing was copied, and nothing was too large either.
        if (!measured && hasRepresentations(*snapshot))
            co_return std::nullopt;
        std::optional<std::string> detail;
        if (measured)
            detail = sizeDetail(measured->byteSize, measured->limit, false);
        Task<void> refusal = refuse(LedgerEntry::Kind::skippedTooLarge, at, app, std::move(detail));
        co_await refusal;
        if (measured)
            recordSkippedCopy(snapshot->changeCount, types, app, std::nullopt, *measured, at);
        co_return std::nullopt;
    }

    // An application that names itself the source of the copy (a background process) is recorded
    // instead of the one in front, whose window then says nothing about the copy.
    std::optional<AppIdentity> copyApp = app;
    if (content.sourceBundleID && (!app || *content.sourceBundleID != app->bundleID)) {
        if (*content.sourceBundleID == OwnWriteMarker::standard.sourceBundleID)
            co_return std::nullopt;
        if (std::optional<AppIdentity> source = installedApps_->identity(*content.sourceBundleID)) {
            copyApp = std::move(source);
            window = WindowContext{};
            if (automatic) {
                Task<CaptureDecision> deciding = services_.policy->decide(copyApp, at);
                const CaptureDecision decision = co_await deciding;
                if (const std::optional<LedgerEntry::Kind> skipKind = decision.skipKind()) {
                    Task<void> refusal = refuse(*skipKind, at, copyApp, std::nullopt);
                    co_await refusal;
                    co_return std::nullopt;
                }
            }
        }
    }

    const Provenance provenance = provenanceOf(copyApp, window, content, types, at);
    if (automatic && provenance.windowTitle && UserPatterns::matchesAny(*provenance.windowTitle, working.ignoredWindowTitlePatterns)) {
        Task<void> refusal = refuse(LedgerEntry::Kind::skippedExcludedApp, at, copyApp, "rule:window");
        co_await refusal;
        co_return std::nullopt;
    }
    // Matched against the text as copied, before link cleaning.
    if (automatic && content.plainText && UserPatterns::matchesAny(*content.plainText, working.ignoredContentPatterns)) {
        Task<void> refusal = refuse(LedgerEntry::Kind::skippedExcludedApp, at, copyApp, "rule:content");
        co_await refusal;
        co_return std::nullopt;
    }

    if (working.cleanLink) {
        if (std::optional<PasteboardSnapshot> cleaned = CleanedLink::cleanedSnapshot(*snapshot, content.plainText, working.cleanLink)) {
            snapshot = std::move(cleaned);
            content = SnapshotContent(*snapshot);
        }
    }
    // One text from here on, which the classifier, the clip and the copy kept for the merge share.
    const SharedText text = std::move(content.plainText);
    Task<ClassifiedSnapshot> classifying = classified(std::move(*snapshot), text, copyApp);
    ClassifiedSnapshot judged = co_await classifying;
    *snapshot = std::move(judged.snapshot);
    Classification classification = std::move(judged.classification);

    Task<std::optional<AppProfile>> profileLookup = profile(bundleIDOf(copyApp));
    const std::optional<AppProfile> appProfile = co_await profileLookup;
    if (automatic && appProfile) {
        const CaptureContentType ignoredType = captureContentType(classification.kind);
        if (appProfile->ignoredContent.contains(ignoredType)) {
            Task<void> refusal = refuse(LedgerEntry::Kind::skippedExcludedApp, at, copyApp, "ignore:" + std::string(rawValue(ignoredType)));
            co_await refusal;
            co_return std::nullopt;
        }
    }
    if (appProfile)
        classification.expiresAfter = shorterExpiry(classification.expiresAfter, appProfile->expiresAfter);

    const std::int64_t changeCount = snapshot->changeCount;
    const bool hasFiles = !content.fileURLs.empty();
    CapturedClip clip = capturedClipOf(std::move(*snapshot), text, std::move(content.fileURLs), provenance, std::move(classification));
    // The store takes the one copy of the items and files; the merge keeps what is small.
    CopyForMerge copy{changeCount, provenance, text, hasFiles};
    Task<std::optional<IngestResult>> ingesting = ingest(std::move(clip), at);
    std::optional<IngestResult> result = co_await ingesting;
    if (result && automatic) {
        Task<IngestResult> merging = mergeDoubleCopy(std::move(*result), std::move(copy), at);
        IngestResult merged = co_await merging;
        result = std::move(merged);
    }

    if (measured && result) {
        const ClipID partialClip = result->summary.id;
        Task<void> recording =
            services_.ledger->append(LedgerEntry{LedgerEntry::Kind::skippedTooLarge, at, partialClip, bundleIDOf(copyApp),
                                                 sizeDetail(measured->byteSize, measured->limit, true)});
        co_await recording;
        recordSkippedCopy(changeCount, types, copyApp, partialClip, *measured, at);
    }
    co_return result;
}

std::optional<CaptureEngine::EarlyRefusal> CaptureEngine::refusalBeforeReading(const TypeSet& types, const CaptureConfiguration& working,
                                                                               bool automatic)
{
    if (!working.captureFiles && declaresFiles(types))
        return EarlyRefusal{};
    if (automatic && !working.captureRemote && types.contains(std::string(MarkerTypes::remoteClipboard)))
        return EarlyRefusal{"rule:remote"};
    if (automatic && std::ranges::any_of(types, [&](const std::string& type) { return working.ignoredPasteboardTypes.contains(type); }))
        return EarlyRefusal{"rule:type"};
    if (working.textOnly && declaresFiles(types))
        return EarlyRefusal{};
    if (!CaptureTypes::hasCapturableType(types, working.skipTypes(types)))
        return EarlyRefusal{};
    return std::nullopt;
}

Task<std::optional<RunningAppHandle>> CaptureEngine::frontmostHandle(std::optional<AppIdentity> app)
{
    if (!app)
        co_return std::nullopt;
    Task<std::optional<RunningAppHandle>> lookup = services_.frontmost->previousNonTavlo();
    std::optional<RunningAppHandle> handle = co_await lookup;
    if (!handle || handle->identity != *app)
        co_return std::nullopt;
    co_return handle;
}

Task<std::optional<AppProfile>> CaptureEngine::profile(std::optional<std::string> bundleID)
{
    if (!bundleID || !services_.profiles)
        co_return std::nullopt;
    try {
        Task<std::optional<AppProfile>> lookup = services_.profiles->profile(*bundleID);
        std::optional<AppProfile> found = co_await lookup;
        co_return found;
    } catch (...) {
        ignoringFailure("no profile: no ignore list and no expiry of its own", std::current_exception());
        co_return std::nullopt;
    }
}

Task<void> CaptureEngine::refuse(LedgerEntry::Kind kind, Timestamp at, const std::optional<AppIdentity>& app,
                                 std::optional<std::string> detail)
{
    // Not a coroutine: the entry is handed to the ledger within this call.
    return services_.ledger->append(LedgerEntry{kind, at, std::nullopt, bundleIDOf(app), std::move(detail)});
}

void CaptureEngine::recordSkippedCopy(std::int64_t changeCount, const TypeSet& types, std::optional<AppIdentity> app,
                                      std::optional<ClipID> partialClip, OversizedCopySize size, Timestamp at)
{
    const UUID id = UUID::random();
    skipped_.push_back(SkippedRecord{id, changeCount, app, partialClip});
    if (skipped_.size() > skippedCapacity)
        skipped_.erase(skipped_.begin(), skipped_.end() - static_cast<std::ptrdiff_t>(skippedCapacity));
    skippedBroadcaster_.publish(
        SkippedCopy{id, CaptureTypes::expectedKind(types), size.byteSize, size.limit, std::move(app), at, partialClip.has_value()});
}

} // namespace tavlo
