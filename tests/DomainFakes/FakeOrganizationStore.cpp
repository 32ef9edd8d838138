/*
 * Keeps pinboards, manual member lists, tags and tag counts in one locked State and answers from
 * it. Operations that read or change this data first go through receive, which may log the call or
 * throw, and only then take the lock again, so a scripted failure leaves the data untouched. Edits
 * of a pinboard's clips reach the list through manualMembers, which refuses pinboards that cannot
 * hold one. A deleted pinboard stays as a flagged row, so its place in creation order survives a
 * later save.
 */
#include "DomainFakes/FakeOrganizationStore.h"

#include "TavloDomain/StorageError.h"

#include <algorithm>

namespace tavlo::testing {

void FakeOrganizationStore::failOperation(std::string operation)
{
    state_.withLock([&](State& state) { state.failing.insert(std::move(operation)); });
}

void FakeOrganizationStore::recover(const std::string& operation)
{
    state_.withLock([&](State& state) { state.failing.erase(operation); });
}

void FakeOrganizationStore::setTagCounts(std::unordered_map<TagID, std::int64_t> counts)
{
    state_.withLock([&](State& state) { state.tagCounts = std::move(counts); });
}

std::vector<std::string> FakeOrganizationStore::calls() const
{
    return state_.withLock([](const State& state) { return state.calls; });
}

// Bypasses receive, so a test's own look is neither logged nor made to fail; a pinboard without a
// list gives an empty one.
std::vector<ClipID> FakeOrganizationStore::members(const PinboardID& pinboard) const
{
    return state_.withLock([&](const State& state) {
        const auto found = state.members.find(pinboard);
        return found == state.members.end() ? std::vector<ClipID>{} : found->second;
    });
}

void FakeOrganizationStore::receive(const std::string& operation, const std::string& call)
{
    state_.withLock([&](State& state) {
        // Readers pass no call text and leave nothing in the log. A changing call is written
        // before the failure check, so it shows up even when it then throws.
        if (!call.empty())
            state.calls.push_back(operation + " " + call);
        if (state.failing.contains(operation))
            throw StorageError::corruptRecord("pinboard");
    });
}

// The reference points into the locked state, so it may be used only inside the caller's withLock
// callback.
std::vector<ClipID>& FakeOrganizationStore::manualMembers(State& state, const PinboardID& pinboard)
{
    const auto row =
        std::find_if(state.rows.begin(), state.rows.end(), [&](const Row& each) { return each.pinboard.id == pinboard && !each.deleted; });
    if (row == state.rows.end())
        throw StorageError(StorageError::Case::notFound);
    if (row->pinboard.rule)
        throw StorageError(StorageError::Case::smartPinboardIsReadOnly);
    // Creates the empty list on first use, since savePinboard adds none.
    return state.members[pinboard];
}

Task<std::vector<Pinboard>> FakeOrganizationStore::pinboards()
{
    receive("pinboards");
    co_return state_.withLock([](const State& state) {
        std::vector<Pinboard> live;
        for (const Row& row : state.rows) {
            if (!row.deleted)
                live.push_back(row.pinboard);
        }
        // Rows stand in creation order and the sort is stable, so ties keep it: A, B, C with sort
        // orders 2, 1, 1 come out as B, C, A.
        std::stable_sort(live.begin(), live.end(),
                         [](const Pinboard& left, const Pinboard& right) { return left.sortOrder < right.sortOrder; });
        return live;
    });
}

Task<void> FakeOrganizationStore::savePinboard(Pinboard pinboard)
{
    receive("savePinboard", pinboard.name);
    state_.withLock([&](State& state) {
        // A smart pinboard keeps no manual list, so one that turns smart loses its members and
        // starts empty if it turns manual again.
        if (pinboard.rule)
            state.members.erase(pinboard.id);
        // The search takes in deleted rows too; replacing one in place resets its deleted flag.
        const auto row =
            std::find_if(state.rows.begin(), state.rows.end(), [&](const Row& each) { return each.pinboard.id == pinboard.id; });
        if (row == state.rows.end())
            state.rows.push_back(Row{std::move(pinboard)});
        else
            *row = Row{std::move(pinboard)};
    });
    co_return;
}

Task<void> FakeOrganizationStore::deletePinboard(PinboardID pinboard)
{
    receive("deletePinboard", pinboard.uuid().uuidString());
    state_.withLock([&](State& state) {
        for (Row& row : state.rows) {
            if (row.pinboard.id == pinboard)
                row.deleted = true;
        }
        // Dropped at once, so a pinboard saved again after deletion comes back without its old
        // members.
        state.members.erase(pinboard);
    });
    co_return;
}

Task<void> FakeOrganizationStore::addClips(std::vector<ClipID> clips, PinboardID pinboard, std::optional<std::int64_t> position)
{
    receive("addClips", std::to_string(clips.size()));
    state_.withLock([&](State& state) {
        std::vector<ClipID>& members = manualMembers(state, pinboard);
        // Clips already in the pinboard keep their place instead of moving to the new position.
        std::erase_if(clips, [&](const ClipID& clip) { return std::find(members.begin(), members.end(), clip) != members.end(); });
        const auto size = static_cast<std::int64_t>(members.size());
        // No position means the end, and others are held to 0..size so that the iterator stays
        // within the vector: with three members, 7 inserts at 3 and -1 at 0.
        const std::int64_t at = std::clamp<std::int64_t>(position.value_or(size), 0, size);
        members.insert(members.begin() + at, clips.begin(), clips.end());
    });
    co_return;
}

Task<void> FakeOrganizationStore::removeClips(std::vector<ClipID> clips, PinboardID pinboard)
{
    receive("removeClips", std::to_string(clips.size()));
    state_.withLock([&](State& state) {
        std::erase_if(manualMembers(state, pinboard),
                      [&](const ClipID& clip) { return std::find(clips.begin(), clips.end(), clip) != clips.end(); });
    });
    co_return;
}

Task<void> FakeOrganizationStore::moveClip(ClipID clip, PinboardID pinboard, std::int64_t index)
{
    receive("moveClip", std::to_string(index));
    state_.withLock([&](State& state) {
        std::vector<ClipID>& members = manualMembers(state, pinboard);
        const auto found = std::find(members.begin(), members.end(), clip);
        if (found == members.end())
            throw StorageError(StorageError::Case::notFound);
        members.erase(found);
        // The index counts places after the clip is taken out: moving A to 2 in A, B, C leaves B,
        // C, and inserting at 2 gives B, C, A.
        const auto at = std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(members.size()));
        members.insert(members.begin() + at, clip);
    });
    co_return;
}

// Only logs the index: State holds no order of pinned clips to change.
Task<void> FakeOrganizationStore::movePinnedClip(ClipID, std::int64_t index)
{
    receive("movePinnedClip", std::to_string(index));
    co_return;
}

Task<std::vector<Tag>> FakeOrganizationStore::tags()
{
    receive("tags");
    co_return state_.withLock([](const State& state) { return state.tags; });
}

Task<void> FakeOrganizationStore::saveTag(Tag tag)
{
    receive("saveTag", tag.name);
    state_.withLock([&](State& state) {
        const auto found = std::find_if(state.tags.begin(), state.tags.end(), [&](const Tag& each) { return each.id == tag.id; });
        if (found == state.tags.end())
            state.tags.push_back(std::move(tag));
        else
            *found = std::move(tag);
        // Sorting on every save keeps tags() ordered by name, also after a rename.
        std::stable_sort(state.tags.begin(), state.tags.end(), [](const Tag& left, const Tag& right) { return left.name < right.name; });
    });
    co_return;
}

Task<void> FakeOrganizationStore::deleteTag(TagID tag)
{
    receive("deleteTag", tag.uuid().uuidString());
    state_.withLock([&](State& state) {
        std::erase_if(state.tags, [&](const Tag& each) { return each.id == tag; });
        state.tagCounts.erase(tag);
    });
    co_return;
}

Task<std::unordered_map<TagID, std::int64_t>> FakeOrganizationStore::tagCounts()
{
    receive("tagCounts");
    co_return state_.withLock([](const State& state) { return state.tagCounts; });
}

Task<void> FakeOrganizationStore::mergeTag(TagID source, TagID target)
{
    receive("mergeTag", source.uuid().uuidString() + " " + target.uuid().uuidString());
    state_.withLock([&](State& state) {
        const auto isLive = [&](const TagID& id) {
            return std::any_of(state.tags.begin(), state.tags.end(), [&](const Tag& each) { return each.id == id; });
        };
        // Checked before anything changes, so a refused merge leaves tags and counts as they were.
        if (!isLive(source) || !isLive(target))
            throw StorageError(StorageError::Case::notFound);
        std::erase_if(state.tags, [&](const Tag& each) { return each.id == source; });
        // A missing count starts at 0: target 3 and source 2 give 5, while a source without a
        // count leaves 3.
        state.tagCounts[target] += state.tagCounts[source];
        state.tagCounts.erase(source);
    });
    co_return;
}

AsyncStream<OrganizationChange> FakeOrganizationStore::changes()
{
    // Keeps only the stream and drops the sending half, so changes made here are not announced.
    return AsyncStream<OrganizationChange>::make().first;
}

} // namespace tavlo::testing
