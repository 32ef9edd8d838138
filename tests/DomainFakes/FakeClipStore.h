// A clip history of summaries in memory, newest first, for the tests of services that list,
// change and delete clips without their content. It answers as the clip repository does for
// listing, summaries, the expiry, pin, lock and title mutations, deletion, erasing the history
// (protected: titled, locked or pinned; it knows no pinboards) and thumbnail keys, and publishes
// the same change notices. A delete can be made to fail or to delete nothing. The operations on
// content (ingest, recorded use, details, snapshots, representation data, recognised text and the
// other mutations) are not kept here and throw std::logic_error.
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ClipStore.h"

#include <cstddef>
#include <optional>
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

    Task<IngestResult> ingest(CapturedClip clip) override;
    Task<ClipSummary> recordUse(ClipID clip, UseEvent use) override;
    Task<std::vector<ClipSummary>> recentSummaries(std::int64_t limit) override;
    Task<std::vector<ClipSummary>> summaries(std::vector<ClipID> clips) override;
    Task<std::optional<ClipDetail>> detail(ClipID clip) override;
    Task<PasteboardPayload> snapshot(ClipID clip) override;
    Task<std::vector<std::uint8_t>> representationData(RepresentationRef reference) override;
    // SetExpiry, SetPinned, SetLocked and Rename; clipNotFound for no live clip.
    Task<ClipSummary> apply(ClipMutation mutation, ClipID clip) override;
    Task<void> delete_(std::vector<ClipID> clips) override;
    Task<std::int64_t> eraseHistory(Timestamp since) override;
    Task<void> setRecognizedText(std::optional<std::string> text, ClipID clip) override;
    Task<void> setThumbnailKey(std::optional<std::string> key, ClipID clip) override;
    AsyncStream<ClipChange> changes() override;

private:
    struct State {
        std::vector<ClipSummary> clips; // newest first
        std::vector<std::vector<ClipID>> deletions;
        std::optional<std::size_t> failingDelete;
        bool deletesNothing = false;
    };

    // Removes the live clips among the identifiers and announces them; gives how many went.
    std::int64_t remove(const std::vector<ClipID>& clips);

    Locked<State> state_;
    Broadcaster<ClipChange> changes_;
};

} // namespace tavlo::testing
