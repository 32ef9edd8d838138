// Pinboards, their members and tags in memory, answering as the organization repository does:
// pinboards by sort order then creation, a saved pinboard of a deleted row brought back, members
// refused for smart and unknown pinboards. It records the changing calls it receives
// ("savePinboard <name>", "addClips <count>", ...) and fails the operations named with
// StorageError.corruptRecord, the way a damaged library does. Tag counts are what the test sets.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/OrganizationStore.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo::testing {

class FakeOrganizationStore final : public OrganizationStore {
public:
    // From now on the operation of that name ("tags", "addClips") fails; `recover` undoes it.
    void failOperation(std::string operation);
    void recover(const std::string& operation);
    void setTagCounts(std::unordered_map<TagID, std::int64_t> counts);
    std::vector<std::string> calls() const;
    std::vector<ClipID> members(const PinboardID& pinboard) const;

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

private:
    struct Row {
        Pinboard pinboard;
        bool deleted = false;
    };
    struct State {
        std::vector<Row> rows; // in creation order
        std::unordered_map<PinboardID, std::vector<ClipID>> members;
        std::vector<Tag> tags;
        std::unordered_map<TagID, std::int64_t> tagCounts;
        std::vector<std::string> calls;
        std::set<std::string> failing;
    };

    // Records a changing call, then throws when the operation was set to fail.
    void receive(const std::string& operation, const std::string& call = {});
    // The members of a live manual pinboard, throwing as the repository does.
    static std::vector<ClipID>& manualMembers(State& state, const PinboardID& pinboard);

    Locked<State> state_;
};

} // namespace tavlo::testing
