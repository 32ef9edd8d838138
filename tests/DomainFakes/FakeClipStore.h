// A clip history of summaries in memory, newest first, for the tests of services that list,
// change and delete clips. It answers as the clip repository does for listing, summaries, the
// expiry, pin, lock, title, sensitivity and text replacement mutations, deletion, erasing the history (protected:
// titled, locked or pinned; it knows no pinboards), thumbnail keys and recognised text, and
// publishes the same change notices. A delete can be made to fail or to delete nothing. A test may
// give a clip stored content (representations of one item, file references), which the detail, the
// representation data and the snapshot (one item) then show; the snapshot of a clip without
// content fails with clipNotFound, and while representations are unreadable with
// blobMissing. Ingest, recorded use and the other mutations are not kept here and throw
// std::logic_error.
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ClipStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavlo::testing {

class FakeClipStore final : public ClipStore {
public:
    ~FakeClipStore() override;

    // Puts the clip at the top of the history without a notice.
    void add(ClipSummary summary);
    // Sends the notice to every change stream, as the repository does after a change.
    void publish(const ClipChange& change);
    std::vector<ClipSummary> live() const;
    std::size_t changeSubscriberCount() const { return changes_.subscriberCount(); }
    // The identifiers of every delete_ call, in order.
    std::vector<std::vector<ClipID>> deletions() const;
    // The delete_ call with this index (from 0) throws StorageError.corruptRecord and deletes nothing.
    void failDelete(std::size_t index);
    // delete_ succeeds but leaves the clips live, as a store that cannot delete them would.
    void setDeletesNothing(bool deletesNothing);
    // The clip's stored content: representations of its one item, as type and bytes, in order, and
    // its file references.
    void setContent(ClipID clip, std::vector<std::pair<std::string, std::vector<std::uint8_t>>> representations,
                    std::vector<FileReference> files = {});
    // From now on recentSummaries throws StorageError.corruptRecord while `failing`.
    void setRecentSummariesFailing(bool failing);
    // From now on detail and ingest throw StorageError.corruptRecord while `failing`, as a damaged
    // library would.
    void setDetailAndIngestFailing(bool failing);
    // How many times recentSummaries was asked.
    std::size_t recentSummariesReads() const;
    // The next recentSummaries reads the clips, then awaits `meanwhile` before it answers, as a
    // change published while a slow read is still on its way.
    void setDuringNextRecentSummaries(std::function<Task<void>()> meanwhile);
    // Where the clip came from, as its detail shows it.
    void setProvenance(ClipID clip, Provenance provenance);
    // From now on reading any representation's bytes fails, as for a missing blob file.
    void setRepresentationsUnreadable(bool unreadable);
    // The clips of every snapshot call, in order.
    std::vector<ClipID> snapshotReads() const;
    // How many times a thumbnail key was stored.
    std::size_t thumbnailKeyWrites() const;
    // The recognised text stored for the clip; none when recognition found none or never ran.
    std::optional<std::string> recognizedText(ClipID clip) const;

    Task<IngestResult> ingest(CapturedClip clip) override;
    Task<ClipSummary> recordUse(ClipID clip, UseEvent use) override;
    Task<std::vector<ClipSummary>> recentSummaries(std::int64_t limit) override;
    Task<std::vector<ClipSummary>> summaries(std::vector<ClipID> clips) override;
    Task<std::optional<ClipDetail>> detail(ClipID clip) override;
    Task<std::optional<ThumbnailSource>> thumbnailSource(ClipID clip) override;
    Task<PasteboardPayload> snapshot(ClipID clip) override;
    Task<std::vector<std::uint8_t>> representationData(RepresentationRef reference) override;
    // SetExpiry, SetPinned, SetLocked, Rename, SetSensitivity, Annotate, SetTags and ReplaceText
    // (the content becomes the text, the listing shows it cut; the detail
    // shows the note and the tags, named by nothing); clipNotFound for no live clip.
    Task<ClipSummary> apply(ClipMutation mutation, ClipID clip) override;
    Task<void> delete_(std::vector<ClipID> clips) override;
    Task<std::int64_t> eraseHistory(Timestamp since) override;
    Task<void> setRecognizedText(std::optional<std::string> text, ClipID clip) override;
    Task<void> setThumbnailKey(std::optional<std::string> key, ClipID clip) override;
    AsyncStream<ClipChange> changes() override;

private:
    void throwIfDetailAndIngestFailing() const;

    struct Content {
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> representations;
        std::vector<FileReference> files;
        std::optional<std::string> recognizedText;
    };

    struct State {
        std::vector<ClipSummary> clips; // newest first
        std::unordered_map<ClipID, Content> contents;
        std::vector<std::vector<ClipID>> deletions;
        std::optional<std::size_t> failingDelete;
        bool deletesNothing = false;
        bool representationsUnreadable = false;
        bool recentSummariesFailing = false;
        bool detailAndIngestFailing = false;
        std::size_t recentSummariesReads = 0;
        std::function<Task<void>()> duringNextRecentSummaries;
        std::size_t thumbnailKeyWrites = 0;
        std::vector<ClipID> snapshotReads;
        std::unordered_map<ClipID, std::optional<std::string>> notes;
        std::unordered_map<ClipID, std::vector<TagID>> tags;
        std::unordered_map<ClipID, Provenance> provenances;
    };

    // Removes the live clips among the identifiers and announces them; gives how many went.
    std::int64_t remove(const std::vector<ClipID>& clips);
    // Changes the live clip in place and announces it; none when there is no such clip.
    template <typename Change> std::optional<ClipSummary> update(const ClipID& clip, Change&& change);

    Locked<State> state_;
    Broadcaster<ClipChange> changes_;
};

} // namespace tavlo::testing
