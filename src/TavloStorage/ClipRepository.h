// The clip history on disk: the storage module's clip store and archive port.
//
// Every captured copy ends here. Ingest stores a new clip or, when an equal live clip exists (same
// content hash, plain or keyed, or for text-like kinds the same text hash), lifts that clip to the
// top of the history instead. The repository keeps each clip's representations inline or as blob
// files, sealed when the clip is sensitive, and its full-text row; it records copies, pastes and
// edits, applies the user's changes, keeps the original of an edited clip, deletes to tombstones,
// and hands out summaries, details and pasteboard payloads.
//
// Each operation runs its statements in one read (a committed snapshot) or one write transaction
// (the library's single writer); work that may suspend or block (sealing, opening, the file
// system) runs outside it, before or after. Changes are published on the library's clip-change
// broadcaster only after their transaction commits. The implementation is split by concern over
// ClipRepository*.cpp.
#pragma once

#include "TavloDomain/ClipArchiving.h"
#include "TavloDomain/ContentKind.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipPayloads.h"
#include "TavloStorage/ClipRows.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class ClipSealing;
class Connection;
class IngestTrace;
class TavloDatabase;
class TimeSource;

class ClipRepository final : public ClipArchiving {
public:
    // The content kinds that also count as equal by text hash, and (but richText) keep their kind
    // when their text is edited.
    static constexpr std::array<ContentKind, 11> textKinds{
        ContentKind::text, ContentKind::richText, ContentKind::link, ContentKind::email, ContentKind::phone,    ContentKind::address,
        ContentKind::date, ContentKind::color,    ContentKind::code, ContentKind::json,  ContentKind::filePath,
    };
    // Each clip keeps its newest events only.
    static constexpr std::int64_t maximumEventCount = 50;

    // An edited text in sealed form, made before the edit's write.
    struct SealedEdit {
        std::vector<std::uint8_t> data; // the text's UTF-8 bytes, sealed
        Digest contentHash; // keyed
        Digest textHash; // keyed
    };

    // `sealer` may be null: every path works without one, storing sensitive content in the clear.
    ClipRepository(std::shared_ptr<TavloDatabase> db, BlobStore blobs, const TimeSource& time, std::shared_ptr<ClipSealing> sealer);

    // ClipStore
    Task<IngestResult> ingest(CapturedClip clip) override;
    Task<IngestResult> ingestShared(std::shared_ptr<const CapturedClip> clip) override;
    Task<ClipSummary> recordUse(ClipID clip, UseEvent use) override;
    Task<std::vector<ClipSummary>> recentSummaries(std::int64_t limit) override;
    Task<std::vector<ClipSummary>> summaries(std::vector<ClipID> clips) override;
    Task<std::optional<ClipDetail>> detail(ClipID clip) override;
    Task<std::optional<ThumbnailSource>> thumbnailSource(ClipID clip) override;
    Task<PasteboardPayload> snapshot(ClipID clip) override;
    Task<std::vector<std::uint8_t>> representationData(RepresentationRef reference) override;
    Task<ClipSummary> apply(ClipMutation mutation, ClipID clip) override;
    Task<void> delete_(std::vector<ClipID> clips) override;
    Task<std::int64_t> eraseHistory(Timestamp since) override;
    Task<void> setRecognizedText(std::optional<std::string> text, ClipID clip) override;
    Task<void> setThumbnailKey(std::optional<std::string> key, ClipID clip) override;
    AsyncStream<ClipChange> changes() override;

    // ClipArchiving
    Task<std::vector<ClipID>> archivableClipIDs() override;
    Task<std::optional<ArchivedClip>> archivedClip(ClipID clip) override;
    Task<std::optional<ClipID>> existingClip(ArchivedClip clip) override;
    Task<ClipSummary> importArchivedClip(ArchivedClip clip) override;

    // Brings the clip's stored form in line with its effective sensitivity (sealing or opening its
    // representations and originals, keying its hashes, blanking derived text) and, when asked,
    // purges the plain traces from the database files afterwards; the new summary when it changed
    // the clip, none when it changed nothing (no such live clip, or the clip changed meanwhile).
    // Without a sealer it does nothing. Ingest and mutations call it after their commit for a clip
    // that needs sealing work. A clip that cannot be sealed (StorageError.sealingFailed) or opened
    // (StorageError.sealedContentUnavailable) is left wholly as it was, and the error thrown.
    Task<std::optional<ClipSummary>> applySealing(ClipID clip, bool purgeTraces);
    // The sealed form of an edited text; StorageError.sealingFailed on any failure.
    static Task<SealedEdit> sealEditedText(std::string text, std::shared_ptr<ClipSealing> sealer);
    // The batch sealing job, run once per start: brings every live clip that needs it in line with
    // its sensitivity, one clip per write, then purges the plain traces when it changed a clip (a
    // purge still owed from an earlier run is the scrubber's, at the library's opening). Returns
    // how many clips it sealed or opened; 0 without a
    // sealer. A clip that cannot be opened stays sealed, is logged and skipped, and is tried again
    // at the next start; any other error ends the job (clips done before keep their changes).
    Task<std::int64_t> sealOrOpenPendingClips();
    // Whether a purge of plain traces (after sealing or a deletion) has been owed and not yet seen
    // to succeed: the scrubber's marker beside the library database exists.
    bool purgeIsPending() const;

    // Turns live clips into tombstones inside the caller's write: removes their search rows,
    // representations, originals, facets, events, file references, memberships, tags and queue
    // entries, blanks their rows and releases the blobs nothing refers to any more (their files go
    // after the commit). Runs of at most 500 clips per statement. Without a blob store (in a backup,
    // whose blobs are the library's) blob rows and files are left alone.
    static void deleteClips(Connection& connection, const std::vector<ClipRows::Live>& rows, Timestamp now, const BlobStore* blobs);
    // SQL over the clip alias `c`, in parentheses, true for the clips that erasing and retention
    // spare: titled, locked or on a live pinboard, and by the flags pinned or carrying a live tag.
    static std::string protectedClipCondition(bool keepPinned, bool keepTagged);
    // SQL over the clip alias `c`, with the time as its argument ?1: the clips that erasing the
    // history since that time deletes (created or copied since, and not protected).
    static const std::string& erasableClipCondition();

    // The next value of the recency counter, which only grows (inside the caller's write): one more
    // than the larger of the stored mark and the largest value in use. At the top of the 64-bit
    // range it throws StorageError.corruptRecord("meta.recency_seq_high_water") and never wraps.
    static std::int64_t nextRecencySeq(Connection& connection);
    // The row id of the application, inserted or refreshed; none without an application.
    static std::optional<std::int64_t> upsertApp(Connection& connection, const std::optional<AppIdentity>& app, Timestamp now);
    // The content hash of an edited text: SHA-256 over the 16-byte tag "tavlo.edited.v1" plus a
    // zero byte, then the text's UTF-8 bytes.
    static Digest editedContentHash(std::string_view text);
    // The list text of a clip: its text, else its file names one per line, cut to
    // ClipSummary::previewLimit characters.
    static std::string previewText(std::optional<std::string_view> plainText, std::span<const URL> fileURLs);
    // The files whose names can reach a preview: each adds at least one character after the line
    // feed before it.
    static constexpr std::size_t previewFileCount = static_cast<std::size_t>(ClipSummary::previewLimit) + 1;
    // Adds one to the "clip_counts_epoch" counter, on which search keys its cached counts.
    static void bumpClipCountsEpoch(Connection& connection);

    // Whether the library may hold keyed hashes: false without a sealer, true once the library is
    // known to hold some (TavloDatabase::keyedHashesKnownToExist), else the library is asked.
    Task<bool> keyedHashesMayExist();

private:
    struct KeyedHashes {
        std::optional<Digest> content;
        std::optional<Digest> text;
    };
    struct IngestWrite; // the arguments of one ingest write, see ClipRepositoryIngest.cpp
    struct StoreOutcome {
        IngestResult result;
        std::int64_t rowID = 0;
        bool storedKeyedHashes = false;
        bool needsSealingWork = false;
    };
    struct MutationContext; // see ClipRepositoryMutations.cpp

    static bool isTextKind(ContentKind kind);
    // Whether any clip row stores keyed hashes; one lookup in the partial index of keyed rows.
    static bool holdsKeyedHashes(Connection& connection);
    // The raw texts of the text kinds, bound to an IN list of as many placeholders.
    static const StatementArguments& textKindArguments();
    // The keyed forms of a content hash and text hash (the text first); when keying fails, none at
    // all, or StorageError.sealingFailed when `required`.
    static Task<KeyedHashes> keyedHashes(std::shared_ptr<ClipSealing> sealer, Digest content, std::optional<Digest> text, bool required);
    // Adds one event to the clip's history and drops what falls beyond its newest events.
    static void addEvent(Connection& connection, std::int64_t clipRowID, ClipEvent::Kind kind, Timestamp at,
                         std::optional<std::int64_t> appRowID, const std::optional<std::string>& windowTitle, const std::optional<URL>& url,
                         std::optional<PasteShape> shape);

    // Gives the clip the next recency value and `now` as its last use, under a fresh search row:
    // what a copy of equal content and a recorded use both do.
    void liftToTop(Connection& connection, const ClipRows::Live& row, Timestamp now) const;

    // The facets a new clip keeps: all of them, or only the secret one when its content is sealed.
    static std::vector<Facet> storedFacets(const std::vector<Facet>& facets, bool sealed);
    // Writes the facet rows of a clip just inserted.
    static void insertFacets(Connection& connection, std::int64_t clipRowID, const std::vector<Facet>& facets);

    // Whether the write will store the entries it is given, so their blob files may be written
    // ahead of it: they hold a blob, a sensitive copy comes sealed, the library holds no keyed
    // hashes that the copy's plain ones would miss, and no live clip shares its content or text
    // (the write would lift that one).
    Task<bool> mayWriteBlobsAhead(const IngestWrite& write);
    StoreOutcome ingestTransaction(Connection& connection, const IngestWrite& write);
    // The same, with the phases of the write stamped into the ingest's trace.
    StoreOutcome tracedIngestTransaction(Connection& connection, const IngestWrite& write, IngestTrace& trace);
    StoreOutcome storeOrLift(Connection& connection, const IngestWrite& write);
    ClipSummary liftClip(Connection& connection, const ClipRows::Live& row, bool merge, const IngestWrite& write);
    StoreOutcome insertClip(Connection& connection, const IngestWrite& write);

    Task<bool> refreshFileReferences(ClipID clip);
    ClipDetail loadDetail(Connection& connection, const ClipRows::Live& row) const;
    std::optional<FormattedText> formattedText(Connection& connection, std::int64_t clipRowID, const ClipSummary& summary) const;

    std::pair<ClipSummary, bool> applyInTransaction(Connection& connection, const MutationContext& context);
    void applyMutation(Connection& connection, const ClipRows::Live& row, const MutationContext& context);
    void replaceText(Connection& connection, std::int64_t clipRowID, const std::string& text, const std::optional<SealedEdit>& sealedEdit,
                     Timestamp now) const;

    ArchivedClip archivedClipRow(Connection& connection, const ClipRows::Live& row) const;
    std::optional<ClipID> findExistingClip(Connection& connection, const ArchivedClip& clip, const KeyedHashes& keyed) const;
    struct ImportWrite; // see ClipRepositoryArchive.cpp
    ClipSummary insertArchivedClip(Connection& connection, const ImportWrite& write) const;

    // Inside a deletion's write: the scrub of the library owed, the clips listed for the backups,
    // and their change published after the commit; then, after the commit, both scrubs asked for.
    void recordUserDeletion(Connection& connection, const std::vector<ClipRows::Live>& rows, Timestamp now) const;
    void scheduleScrubs() const;
    // Scrubs the database files at once, the scrub recorded as owed while it runs; a failed scrub
    // is retried later by the scrubber and stays owed for the next start. Never throws.
    Task<void> purgeTracesAfterSealing();

    std::shared_ptr<TavloDatabase> db_;
    BlobStore blobs_;
    const TimeSource& time_;
    std::shared_ptr<ClipSealing> sealer_;
};

} // namespace tavlo
