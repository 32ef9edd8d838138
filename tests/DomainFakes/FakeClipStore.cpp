#include "DomainFakes/FakeClipStore.h"

#include "TavloDomain/StorageError.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace tavlo::testing {

namespace {

[[noreturn]] void notKept(const char* operation)
{
    throw std::logic_error(std::string("FakeClipStore keeps no clip content and cannot serve ") + operation);
}

bool isProtected(const ClipSummary& clip)
{
    return clip.title.has_value() || clip.isLocked || clip.isPinned;
}

} // namespace

FakeClipStore::~FakeClipStore()
{
    changes_.finish();
}

void FakeClipStore::add(ClipSummary summary)
{
    state_.withLock([&summary](State& state) { state.clips.insert(state.clips.begin(), std::move(summary)); });
}

void FakeClipStore::publish(const ClipChange& change)
{
    changes_.publish(change);
}

std::vector<ClipSummary> FakeClipStore::live() const
{
    return state_.withLock([](const State& state) { return state.clips; });
}

std::vector<std::vector<ClipID>> FakeClipStore::deletions() const
{
    return state_.withLock([](const State& state) { return state.deletions; });
}

void FakeClipStore::failDelete(std::size_t index)
{
    state_.withLock([index](State& state) { state.failingDelete = index; });
}

void FakeClipStore::setDeletesNothing(bool deletesNothing)
{
    state_.withLock([deletesNothing](State& state) { state.deletesNothing = deletesNothing; });
}

Task<IngestResult> FakeClipStore::ingest(CapturedClip)
{
    notKept("ingest");
}

Task<ClipSummary> FakeClipStore::recordUse(ClipID, UseEvent)
{
    notKept("recordUse");
}

Task<std::vector<ClipSummary>> FakeClipStore::recentSummaries(std::int64_t limit)
{
    std::vector<ClipSummary> clips = live();
    const auto kept = std::clamp<std::int64_t>(limit, 0, static_cast<std::int64_t>(clips.size()));
    clips.erase(clips.begin() + kept, clips.end());
    co_return clips;
}

Task<std::vector<ClipSummary>> FakeClipStore::summaries(std::vector<ClipID> clips)
{
    const std::vector<ClipSummary> kept = live();
    std::vector<ClipSummary> found;
    for (const ClipID& id : clips) {
        const auto clip = std::find_if(kept.begin(), kept.end(), [&id](const ClipSummary& each) { return each.id == id; });
        if (clip != kept.end())
            found.push_back(*clip);
    }
    co_return found;
}

Task<std::optional<ClipDetail>> FakeClipStore::detail(ClipID)
{
    notKept("detail");
}

Task<PasteboardPayload> FakeClipStore::snapshot(ClipID)
{
    notKept("snapshot");
}

Task<std::vector<std::uint8_t>> FakeClipStore::representationData(RepresentationRef)
{
    notKept("representationData");
}

Task<ClipSummary> FakeClipStore::apply(ClipMutation mutation, ClipID id)
{
    const ClipSummary changed = state_.withLock([&](State& state) {
        const auto clip = std::find_if(state.clips.begin(), state.clips.end(),
                                       [&id](const ClipSummary& each) { return each.id == id; });
        if (clip == state.clips.end())
            throw StorageError::clipNotFound(id);
        if (const auto* expiry = std::get_if<ClipMutation::SetExpiry>(&mutation.mutation))
            clip->expiresAt = expiry->expiresAt;
        else if (const auto* pinned = std::get_if<ClipMutation::SetPinned>(&mutation.mutation))
            clip->isPinned = pinned->pinned;
        else if (const auto* locked = std::get_if<ClipMutation::SetLocked>(&mutation.mutation))
            clip->isLocked = locked->locked;
        else if (const auto* rename = std::get_if<ClipMutation::Rename>(&mutation.mutation))
            clip->title = rename->title;
        else
            notKept("this mutation");
        return *clip;
    });
    changes_.publish(ClipChange{ClipChange::Updated{changed}});
    co_return changed;
}

Task<void> FakeClipStore::delete_(std::vector<ClipID> clips)
{
    const bool deletes = state_.withLock([&clips](State& state) {
        const std::size_t index = state.deletions.size();
        state.deletions.push_back(clips);
        if (state.failingDelete == index)
            throw StorageError::corruptRecord("clip.deleted_at");
        return !state.deletesNothing;
    });
    if (deletes)
        remove(clips);
    co_return;
}

Task<std::int64_t> FakeClipStore::eraseHistory(Timestamp since)
{
    std::vector<ClipID> erasable;
    for (const ClipSummary& clip : live()) {
        if (!isProtected(clip) && (clip.createdAt >= since || clip.lastUsedAt >= since))
            erasable.push_back(clip.id);
    }
    co_return remove(erasable);
}

std::int64_t FakeClipStore::remove(const std::vector<ClipID>& clips)
{
    const std::unordered_set<ClipID> doomed(clips.begin(), clips.end());
    std::vector<ClipID> removed;
    state_.withLock([&](State& state) {
        std::erase_if(state.clips, [&](const ClipSummary& clip) {
            if (!doomed.contains(clip.id))
                return false;
            removed.push_back(clip.id);
            return true;
        });
    });
    if (!removed.empty())
        changes_.publish(ClipChange{ClipChange::Deleted{removed}});
    return static_cast<std::int64_t>(removed.size());
}

Task<void> FakeClipStore::setRecognizedText(std::optional<std::string>, ClipID)
{
    notKept("setRecognizedText");
}

Task<void> FakeClipStore::setThumbnailKey(std::optional<std::string> key, ClipID id)
{
    state_.withLock([&](State& state) {
        for (ClipSummary& clip : state.clips) {
            if (clip.id == id)
                clip.thumbnailKey = key;
        }
    });
    co_return;
}

AsyncStream<ClipChange> FakeClipStore::changes()
{
    return changes_.subscribe();
}

} // namespace tavlo::testing
