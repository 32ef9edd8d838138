// Importing another clipboard manager's history: each entry of its stream converted into a clip in
// exchange form and stored like an archived clip, under the conflict policy, optionally with the
// source's dates and into a new pinboard that collects them; and the preview that only counts.
#include "TavloArchive/ArchiveImporter.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloDomain/ClipMutation.h"
#include "TavloDomain/StorageError.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TextHash.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>
#include <utility>

namespace tavlo {

Task<ImportPreview> ArchiveImporter::previewCompetitor(std::shared_ptr<const CompetitorImporter> importer, std::filesystem::path store,
                                                       CompetitorImportOptions options) const
{
    // The static coroutine gets its own copy of the importer, so the task does not depend on this
    // object staying alive.
    return runCompetitorPreview(*this, std::move(importer), std::move(store), std::move(options));
}

Task<ImportReport> ArchiveImporter::importCompetitor(std::shared_ptr<const CompetitorImporter> importer, std::filesystem::path store,
                                                     CompetitorImportOptions options) const
{
    return runCompetitorImport(*this, std::move(importer), std::move(store), std::move(options));
}

// Gives three kinds of answer: none when the stream has ended, an entry without a clip when the
// item was unreadable or refused, and an entry with a clip to count or store. Callers must tell
// the first two apart, since only the first ends their loop.
Task<std::optional<ArchiveImporter::CompetitorEntry>>
ArchiveImporter::nextCompetitorEntry(PullStream<ImportedClip> entries, CompetitorImportOptions options, Timestamp runTime)
{
    std::optional<ImportedClip> entry = co_await entries.next();
    if (!entry)
        co_return std::nullopt;
    // Looked at after the pull, so a cancelled run drops the entry just read, while a stream that
    // has already ended still finishes normally.
    co_await checkCancellation();
    if (entry->isUnreadable)
        co_return CompetitorEntry{std::nullopt, true};
    // The entry's own classification stands unless the options bring a classifier, whose verdict
    // then replaces it entirely.
    Classification classification = entry->clip.classification;
    if (options.classifier) {
        // The classifier gets its own copy of the snapshot, because the entry is moved into the
        // conversion afterwards.
        Classification judged = co_await options.classifier->classify(std::make_shared<const PasteboardSnapshot>(entry->clip.snapshot),
                                                                      entry->clip.plainText, entry->clip.provenance.app);
        classification = std::move(judged);
    }
    CompetitorEntry converted{convertImportedClip(std::move(*entry), classification, options, runTime)};
    co_return converted;
}

std::optional<ArchivedClip> ArchiveImporter::convertImportedClip(ImportedClip entry, const Classification& classification,
                                                                 const CompetitorImportOptions& options, Timestamp runTime)
{
    if (classification.sensitivity == Sensitivity::concealed || classification.sensitivity == Sensitivity::oneTimeCode)
        return std::nullopt;
    // Without the original dates, both times are the run's single start time, so all clips of one
    // run share it.
    const Timestamp createdAt = options.keepOriginalDates ? entry.firstCopiedAt : runTime;
    // Keeps the last use from lying before the creation: an entry first copied at 10:00 but last
    // copied at 09:00 gets 10:00 for both.
    const Timestamp lastUsedAt = options.keepOriginalDates ? std::max(entry.firstCopiedAt, entry.lastCopiedAt) : runTime;

    std::vector<Facet> facets = classification.facets;
    // A recognized secret replaces the whole facet list, so no other facet found in the same
    // content is stored beside it.
    if (classification.secret)
        facets = {Facet{FacetKind::secret, classification.secret->facetValue()}};
    // Both hashes are worked out before the snapshot's items are moved out in the return below.
    const Digest contentHash = options.contentHash ? options.contentHash(entry.clip.snapshot) : entry.clip.contentHash;
    std::optional<Digest> textHash = entry.clip.textHash;
    if (!textHash && entry.clip.plainText)
        textHash = TextHash::digest(*entry.clip.plainText);
    std::optional<Timestamp> expiresAt;
    // Counted from the creation time, not from the import: with original dates kept, an entry of 1
    // May that expires after one day gets 2 May, even if it is imported in June. The addition
    // stops at the end of the range instead of overflowing.
    if (classification.expiresAfter)
        expiresAt = createdAt.advancedSaturating(*classification.expiresAfter);

    Provenance provenance = std::move(entry.clip.provenance);
    // The capture time follows the chosen creation time, so it does not keep the source's date
    // when the run's time is used.
    provenance.capturedAt = createdAt;
    // The identifier is built from the creation time as well. A copy count of 0 or less becomes 1,
    // since the entry was copied at least once. The pinboards stay empty here; the import loop
    // fills them in.
    return ArchivedClip{
        .id = ClipID(UUIDv7::make(createdAt)),
        .kind = classification.kind,
        .title = std::nullopt,
        .note = std::nullopt,
        .items = std::move(entry.clip.snapshot.items),
        .fileURLs = entry.clip.fileURLs.toVector(),
        .provenance = std::move(provenance),
        .facets = std::move(facets),
        .sensitivity = classification.sensitivity,
        .contentHash = contentHash,
        .textHash = std::move(textHash),
        .createdAt = createdAt,
        .lastUsedAt = lastUsedAt,
        .copyCount = std::max<std::int64_t>(entry.copyCount, 1),
        .pasteCount = 0,
        .isPinned = entry.isPinned,
        .pinOrder = std::nullopt,
        .expiresAt = expiresAt,
        .recognizedText = std::nullopt,
        .tags = {},
        .pinboards = {},
        .history = {},
    };
}

Task<PinboardID> ArchiveImporter::makeImportPinboard(std::string name) const
{
    const std::vector<Pinboard> pinboards = co_await organization_->pinboards();
    // An empty library gives 1. Otherwise the new board goes one past the largest order: 1, 4.5
    // and 2 give 5.5. The largest is searched for, so the order of the returned list does not
    // matter.
    double sortOrder = 1;
    if (!pinboards.empty()) {
        const auto last = std::max_element(pinboards.begin(), pinboards.end(),
                                           [](const Pinboard& left, const Pinboard& right) { return left.sortOrder < right.sortOrder; });
        sortOrder = last->sortOrder + 1;
    }
    const PinboardID id(UUIDv7::make(time_->now()));
    Pinboard pinboard{id, std::move(name), std::nullopt, std::nullopt, sortOrder, std::nullopt, PinboardSort::manual};
    // The identifier is handed out after the save has succeeded; a failed save throws, so no clip
    // is ever given a pinboard that was not stored.
    co_await organization_->savePinboard(std::move(pinboard));
    co_return id;
}

Task<ImportPreview> ArchiveImporter::runCompetitorPreview(ArchiveImporter importer, std::shared_ptr<const CompetitorImporter> source,
                                                          std::filesystem::path store, CompetitorImportOptions options)
{
    const Timestamp runTime = importer.time_->now();
    ImportPreview preview;
    PullStream<ImportedClip> entries = source->importedClips(std::move(store));
    for (;;) {
        std::optional<CompetitorEntry> entry = co_await nextCompetitorEntry(entries, options, runTime);
        if (!entry)
            break;
        std::optional<ArchivedClip>& clip = entry->clip;
        // Refused and unreadable entries are both left out of the total, although an import
        // reports them as skipped and failed.
        if (!clip)
            continue;
        ++preview.total;
        // Read before the look-up, which takes the clip away.
        preview.pinned += clip->isPinned ? 1 : 0;
        try {
            // Nothing is stored between entries, so the look-up sees the library as it is. An
            // entry that merely repeats an earlier one of the source is not counted as held.
            const std::optional<ClipID> existing = co_await importer.store_->existingClip(std::move(*clip));
            preview.existing += existing ? 1 : 0;
        } catch (const CancellationError&) {
            throw;
        } catch (...) {
            ignoringFailure("a failed look-up counts as not held", std::current_exception());
        }
    }
    co_return preview;
}

Task<ImportReport> ArchiveImporter::runCompetitorImport(ArchiveImporter importer, std::shared_ptr<const CompetitorImporter> source,
                                                        std::filesystem::path store, CompetitorImportOptions options)
{
    const Timestamp runTime = importer.time_->now();
    // Stays empty until the first clip that can be stored, so a source with nothing to import
    // leaves no empty pinboard behind.
    std::optional<PinboardID> pinboard;
    double position = 0;
    ImportReport report;
    std::int64_t keptReplacedClips = 0;
    PullStream<ImportedClip> entries = source->importedClips(std::move(store));
    for (;;) {
        std::optional<CompetitorEntry> entry = co_await nextCompetitorEntry(entries, options, runTime);
        if (!entry)
            break;
        std::optional<ArchivedClip>& clip = entry->clip;
        if (!clip) {
            // An item the source could not hand over is a failure; one the conversion refused on
            // purpose is a skip.
            ++(entry->isUnreadable ? report.failed : report.skipped);
            continue;
        }
        if (!pinboard && options.pinboardName)
            pinboard = co_await importer.makeImportPinboard(*options.pinboardName);
        // Set before the merge, so the membership travels with the clip into the store. It is lost
        // when the clip is skipped, and `keepExisting` makes up for that.
        if (pinboard)
            clip->pinboards = {{*pinboard, position + 1}};
        // Moves on whatever the merge gives, so places can have gaps: if the second of three clips
        // fails, the others sit at 1 and 3. Refused entries never get here and leave no gap.
        position += 1;

        // Remembered because the clip is moved into the merge, while the skip branch still needs
        // to know.
        const bool pinned = clip->isPinned;
        ClipOutcome outcome = co_await importer.mergeClip(std::move(*clip), options.conflict);
        if (outcome.kind == ClipOutcome::Kind::skipped) {
            try {
                co_await importer.keepExisting(*outcome.clip, pinned, pinboard);
            } catch (const CancellationError&) {
                throw;
            } catch (...) {
                // An existing clip that could not be pinned or added turns the skip into a
                // failure. The counting waits until after this, so the entry is still counted
                // once.
                outcome.kind = ClipOutcome::Kind::failed;
            }
        }
        report.imported += outcome.kind == ClipOutcome::Kind::imported ? 1 : 0;
        report.skipped += outcome.kind == ClipOutcome::Kind::skipped ? 1 : 0;
        report.failed += outcome.kind == ClipOutcome::Kind::failed ? 1 : 0;
        keptReplacedClips += outcome.keptReplacedClip ? 1 : 0;
    }
    logKeptReplacedClips(keptReplacedClips);
    Log::logger(Log::Category::archive)
        .info("Imported from {}: {} imported, {} skipped, {} failed", publicValue(source->name()), report.imported, report.skipped,
              report.failed);
    co_return report;
}

// Pins first, then adds to the pinboard. An error while pinning, other than the clip being gone,
// leaves the pinboard step undone.
Task<void> ArchiveImporter::keepExisting(ClipID existing, bool pin, std::optional<PinboardID> pinboard) const
{
    const std::vector<ClipID> clips(1, existing);
    if (pin) {
        const std::vector<ClipSummary> summaries = co_await store_->summaries(clips);
        // An already pinned clip is left alone, and a clip without a summary has nothing to pin.
        if (!summaries.empty() && !summaries.front().isPinned) {
            ClipMutation pinned;
            pinned.mutation = ClipMutation::SetPinned{true};
            try {
                co_await store_->apply(std::move(pinned), existing);
            } catch (const StorageError& error) {
                // Deleted since its summary was read: there is nothing left to pin, and the entry
                // still counts as skipped.
                if (error.errorCase() != StorageError::Case::clipNotFound)
                    throw;
            }
        }
    }
    // Reached even when the clip turned out to be gone while pinning. No position is passed,
    // unlike for an imported clip, which brings its own.
    if (pinboard)
        co_await organization_->addClips(clips, *pinboard, std::nullopt);
}

} // namespace tavlo
