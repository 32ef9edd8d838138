// Pinboards, the clips on manual pinboards and their order, the order of the pinned list, and tags,
// kept in the library database: the storage side of OrganizationStore.
//
// Every operation is one read or one write transaction. Changes are announced on the repository's
// own stream once their transaction has committed, before the operation returns; a failed
// operation rolls back and announces nothing. Pinboards, tags and their links are deleted softly:
// the row stays as a blanked tombstone that a save under the same identifier revives.
//
// Split by concern: pinboards in OrganizationRepository.cpp, membership and the pinned order in
// OrganizationRepositoryMembers.cpp, tags in OrganizationRepositoryTags.cpp.
#pragma once

#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/SmartRule.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/OrganizationChangeBroadcaster.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

class Connection;

class OrganizationRepository final : public OrganizationStore {
public:
    // A membership as read for ordering.
    struct Member {
        std::int64_t clipRowID;
        double order; // pinboard_clip.sort_order
    };

    // `time` must outlive the repository.
    OrganizationRepository(std::shared_ptr<TavloDatabase> db, BlobStore blobs, const TimeSource& time);

    Task<std::vector<Pinboard>> pinboards() override;
    Task<void> savePinboard(Pinboard pinboard) override;
    Task<void> deletePinboard(PinboardID pinboard) override;
    Task<void> addClips(std::vector<ClipID> clips, PinboardID pinboard, std::optional<std::int64_t> position) override;
    Task<void> removeClips(std::vector<ClipID> clips, PinboardID pinboard) override;
    Task<void> moveClip(ClipID clip, PinboardID pinboard, std::int64_t index) override;
    Task<void> movePinnedClip(ClipID clip, std::int64_t index) override;
    Task<std::vector<Tag>> tags() override;
    Task<void> saveTag(Tag tag) override;
    Task<void> deleteTag(TagID tag) override;
    Task<std::unordered_map<TagID, std::int64_t>> tagCounts() override;
    Task<void> mergeTag(TagID source, TagID target) override;
    AsyncStream<OrganizationChange> changes() override;

    // The stored form of a smart rule: compact JSON with sorted keys.
    static std::string encodeSmartRule(const SmartRule& rule);
    // Fails with StorageError::corruptRecord("pinboard.rule_json") for text that does not decode.
    static SmartRule decodeSmartRule(std::string_view json);

private:
    // The row id of a live manual pinboard: notFound when there is none, smartPinboardIsReadOnly
    // when it has a rule.
    static std::int64_t manualBoardRowID(Connection& connection, const PinboardID& pinboard);
    static std::vector<Member> memberRows(Connection& connection, std::int64_t boardRowID);
    // The row ids of the live clips among `clips`, in their order; unknown and deleted ones left out.
    static std::vector<std::int64_t> liveClipRowIDs(Connection& connection, const std::vector<ClipID>& clips);
    // Writes the orders 1 ... members + inserted over `members` with `inserted` slots left free at
    // `index`, and returns the orders of the free slots.
    static std::vector<double> renumber(Connection& connection, std::int64_t boardRowID, const std::vector<Member>& members,
                                        std::size_t index, std::int64_t inserted, Timestamp now);
    // Rebuilds the search rows of the live clips that carry the tag.
    void reindexTaggedClips(Connection& connection, std::int64_t tagRowID) const;
    void reindexClips(Connection& connection, const std::vector<std::int64_t>& clipRowIDs) const;
    void publishAfterCommit(Connection& connection, OrganizationChange change);

    std::shared_ptr<TavloDatabase> db_;
    BlobStore blobs_;
    const TimeSource& time_;
    OrganizationChangeBroadcaster broadcaster_;
};

} // namespace tavlo
