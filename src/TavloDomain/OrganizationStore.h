// Pinboards, their members, the pinned order and tags. The organization repository implements it;
// every operation but `changes` is asynchronous and throws StorageError (or the database layer's
// own error) on failure.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/OrganizationChange.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/Tag.h"
#include "TavloDomain/TagID.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavlo {

class OrganizationStore {
public:
    virtual ~OrganizationStore() = default;

    // The live pinboards by sort order, then creation order. A smart pinboard whose stored rule
    // cannot be read is logged.
    virtual Task<std::vector<Pinboard>> pinboards() = 0;
    // Inserts the pinboard or updates the one with its identifier; a name that is empty once trimmed
    // fails with invalidName.
    virtual Task<void> savePinboard(Pinboard pinboard) = 0;
    // Deletes the pinboard, its memberships and the hotkey bindings that open it.
    virtual Task<void> deletePinboard(PinboardID pinboard) = 0;
    // Adds the clips to a manual pinboard at the position (none: at the end); an added clip no
    // longer expires. notFound for a missing pinboard, smartPinboardIsReadOnly for a smart one.
    virtual Task<void> addClips(std::vector<ClipID> clips, PinboardID pinboard, std::optional<std::int64_t> position) = 0;
    // Takes the clips off the pinboard; fails as addClips does.
    virtual Task<void> removeClips(std::vector<ClipID> clips, PinboardID pinboard) = 0;
    // Moves a member to the index (clamped to the list); fails as addClips does, and with notFound
    // for a clip that is not a member.
    virtual Task<void> moveClip(ClipID clip, PinboardID pinboard, std::int64_t index) = 0;
    // Moves a pinned clip to the index within the pinned list.
    virtual Task<void> movePinnedClip(ClipID clip, std::int64_t index) = 0;
    virtual Task<std::vector<Tag>> tags() = 0;
    // Inserts or updates a tag; invalidName for a name empty once trimmed, tagNameTaken for the name
    // of another live tag, ignoring case.
    virtual Task<void> saveTag(Tag tag) = 0;
    // Deletes the tag and takes it off every clip and snippet.
    virtual Task<void> deleteTag(TagID tag) = 0;
    // The number of live clips per live tag; tags without clips are absent.
    virtual Task<std::unordered_map<TagID, std::int64_t>> tagCounts() = 0;
    // Gives every clip and snippet of `source` the tag `target`, then deletes `source`.
    virtual Task<void> mergeTag(TagID source, TagID target) = 0;
    // Every organization change from now on, in order; a new stream per call, unbounded.
    virtual AsyncStream<OrganizationChange> changes() = 0;
};

} // namespace tavlo
