/*
 * Keeps the clip list, the data stored beside it and the test's switches in one locked state, and
 * answers the store's calls from there. Mutations and recognised text go through `update`,
 * deletion and erasing through `remove`; both change the state under the lock and publish the
 * notice after leaving it. Contents, notes, tags and provenance are maps keyed by clip identifier,
 * so they can hold entries for clips that are not listed. `detail` starts from the list and joins
 * these maps, while `snapshot` and `representationData` look at the contents alone.
 */
#include "DomainFakes/FakeClipStore.h"

#include "Platform/Text/Characters.h"
#include "TavloDomain/StorageError.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace tavlo::testing {

namespace {

// Being noreturn lets `ingest` and `recordUse` end without a return value. The std::logic_error
// keeps an operation the fake does not serve apart from the StorageErrors a test asks for.
[[noreturn]] void notKept(const char* operation)
{
    throw std::logic_error(std::string("FakeClipStore keeps no clip content and cannot serve ") + operation);
}

// One of the three marks is enough. The title counts by its presence, so an empty title protects
// as well.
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
    // Inserting at the front keeps the list newest first. Identifiers are not checked for
    // duplicates: with the same one added twice, `update` changes the first match only, while
    // `remove` takes out both.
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
    // One index is held at a time, so a second call replaces the first. Indexes count from the
    // first delete_ call of this store, and one that has already gone by has no effect.
    state_.withLock([index](State& state) { state.failingDelete = index; });
}

void FakeClipStore::setRecentSummariesFailing(bool failing)
{
    state_.withLock([failing](State& state) { state.recentSummariesFailing = failing; });
}

void FakeClipStore::setDetailAndIngestFailing(bool failing)
{
    state_.withLock([failing](State& state) { state.detailAndIngestFailing = failing; });
}

void FakeClipStore::throwIfDetailAndIngestFailing() const
{
    if (state_.withLock([](const State& state) { return state.detailAndIngestFailing; }))
        throw StorageError::corruptRecord("clip.kind");
}

std::size_t FakeClipStore::recentSummariesReads() const
{
    return state_.withLock([](const State& state) { return state.recentSummariesReads; });
}

void FakeClipStore::setDuringNextRecentSummaries(std::function<Task<void>()> meanwhile)
{
    state_.withLock([&meanwhile](State& state) { state.duringNextRecentSummaries = std::move(meanwhile); });
}

void FakeClipStore::setDeletesNothing(bool deletesNothing)
{
    state_.withLock([deletesNothing](State& state) { state.deletesNothing = deletesNothing; });
}

void FakeClipStore::setContent(ClipID clip, std::vector<std::pair<std::string, std::vector<std::uint8_t>>> representations,
                               std::vector<FileReference> files)
{
    state_.withLock([&](State& state) {
        // Creates the entry when there is none, listed clip or not. Recognised text already in the
        // entry stays, since only the representations and files are replaced.
        Content& content = state.contents[clip];
        content.representations = std::move(representations);
        content.files = std::move(files);
    });
}

std::optional<std::string> FakeClipStore::recognizedText(ClipID clip) const
{
    return state_.withLock([&clip](const State& state) -> std::optional<std::string> {
        const auto content = state.contents.find(clip);
        return content == state.contents.end() ? std::nullopt : content->second.recognizedText;
    });
}

// The change runs under the lock and gets the whole state as well as the clip, because some
// mutations write to the contents, notes or tags instead of the summary. If it throws, the
// exception leaves before anything is published.
template <typename Change> std::optional<ClipSummary> FakeClipStore::update(const ClipID& id, Change&& change)
{
    const std::optional<ClipSummary> changed = state_.withLock([&](State& state) -> std::optional<ClipSummary> {
        const auto clip = std::find_if(state.clips.begin(), state.clips.end(), [&id](const ClipSummary& each) { return each.id == id; });
        if (clip == state.clips.end())
            return std::nullopt;
        change(*clip, state);
        return *clip;
    });
    // The notice carries the copy taken under the lock. It is sent for every clip found, even when
    // its summary stays the same, as after Annotate or SetTags.
    if (changed)
        changes_.publish(ClipChange{ClipChange::Updated{*changed}});
    return changed;
}

// Not a coroutine, as the body has no co_return: the exception comes out of the call itself,
// before there is a task to await. The same holds for `recordUse`.
Task<IngestResult> FakeClipStore::ingest(CapturedClip)
{
    throwIfDetailAndIngestFailing();
    notKept("ingest");
}

Task<ClipSummary> FakeClipStore::recordUse(ClipID, UseEvent)
{
    notKept("recordUse");
}

Task<std::vector<ClipSummary>> FakeClipStore::recentSummaries(std::int64_t limit)
{
    std::function<Task<void>()> meanwhile = state_.withLock([](State& state) {
        // Counted before the failure check, so failing reads count too.
        ++state.recentSummariesReads;
        if (state.recentSummariesFailing)
            throw StorageError::corruptRecord("clip.created_at");
        // Taking the callback out makes it run once. A failing read throws before this point and
        // leaves it in place for the next read that succeeds.
        return std::exchange(state.duringNextRecentSummaries, nullptr);
    });
    std::vector<ClipSummary> clips = live();
    // Keeps the erase below in range: with 3 clips, a limit of 2 keeps the first two, 10 keeps all
    // three and -1 keeps none.
    const auto kept = std::clamp<std::int64_t>(limit, 0, static_cast<std::int64_t>(clips.size()));
    clips.erase(clips.begin() + kept, clips.end());
    // Runs outside the lock and after the clips were copied, so a change it makes is missing from
    // this answer. The local variable keeps the callable alive until its task is done.
    if (meanwhile)
        co_await meanwhile();
    co_return clips;
}

Task<std::vector<ClipSummary>> FakeClipStore::summaries(std::vector<ClipID> clips)
{
    const std::vector<ClipSummary> kept = live();
    std::vector<ClipSummary> found;
    // The answer follows the order of the request, not of the history. Unknown identifiers are
    // left out and repeated ones are answered again: asking for B, X, B with X unknown gives B
    // twice.
    for (const ClipID& id : clips) {
        const auto clip = std::find_if(kept.begin(), kept.end(), [&id](const ClipSummary& each) { return each.id == id; });
        if (clip != kept.end())
            found.push_back(*clip);
    }
    co_return found;
}

Task<std::optional<ClipDetail>> FakeClipStore::detail(ClipID clip)
{
    throwIfDetailAndIngestFailing();
    // The whole detail is put together under one lock, so its parts belong to the same state.
    co_return state_.withLock([&clip](const State& state) -> std::optional<ClipDetail> {
        const auto summary =
            std::find_if(state.clips.begin(), state.clips.end(), [&clip](const ClipSummary& each) { return each.id == clip; });
        if (summary == state.clips.end())
            return std::nullopt;
        ClipDetail detail{.summary = *summary};
        if (const auto provenance = state.provenances.find(clip); provenance != state.provenances.end())
            detail.provenance = provenance->second;
        if (const auto note = state.notes.find(clip); note != state.notes.end())
            detail.note = note->second;
        if (const auto tags = state.tags.find(clip); tags != state.tags.end()) {
            for (const TagID& tag : tags->second)
                detail.tags.push_back(Tag{tag, "", std::nullopt});
        }
        const auto content = state.contents.find(clip);
        // A clip without a contents entry still shows its provenance, note and tags.
        if (content == state.contents.end())
            return detail;
        // The index is 0 throughout because the content is a single item; `representationData`
        // accepts no other index.
        for (const auto& [type, bytes] : content->second.representations)
            detail.representations.push_back(RepresentationRef{clip, 0, type, static_cast<std::int64_t>(bytes.size())});
        detail.fileReferences = content->second.files;
        detail.recognizedText = content->second.recognizedText;
        return detail;
    });
}

Task<std::optional<ThumbnailSource>> FakeClipStore::thumbnailSource(ClipID clip)
{
    // Going through `detail` means its failure switch applies here too. The `this->` is needed
    // because the local variable already hides the method's name in its own initializer.
    std::optional<ClipDetail> detail = co_await this->detail(clip);
    if (!detail)
        co_return std::nullopt;
    // The first image and the first reachable file are looked for independently, so a source can
    // hold both, one or neither. No source at all means that the clip is not listed.
    ThumbnailSource source;
    if (const auto image = std::ranges::find_if(detail->representations,
                                                [](const RepresentationRef& each) { return isImageRepresentationType(each.type); });
        image != detail->representations.end())
        source.image = *image;
    if (const auto file = std::ranges::find_if(detail->fileReferences, &FileReference::isReachable); file != detail->fileReferences.end())
        source.reachableFile = file->url;
    co_return source;
}

Task<PasteboardPayload> FakeClipStore::snapshot(ClipID clip)
{
    co_return state_.withLock([&clip](State& state) {
        // Recorded before the checks, so failed snapshots appear in the log too.
        state.snapshotReads.push_back(clip);
        const auto content = state.contents.find(clip);
        if (content == state.contents.end())
            throw StorageError::clipNotFound(clip);
        // Checked after the lookup: a clip without content reports clipNotFound even while
        // representations are unreadable.
        if (state.representationsUnreadable)
            throw StorageError::blobMissing(Digest::sha256(clip.uuid().uuidString()));
        PasteboardItemSnapshot item;
        for (const auto& [type, bytes] : content->second.representations)
            item.representations.push_back(PasteboardRepresentation{type, bytes});
        return PasteboardPayload{{std::move(item)}};
    });
}

void FakeClipStore::setProvenance(ClipID clip, Provenance provenance)
{
    state_.withLock([&](State& state) { state.provenances[clip] = std::move(provenance); });
}

std::vector<ClipID> FakeClipStore::snapshotReads() const
{
    return state_.withLock([](const State& state) { return state.snapshotReads; });
}

void FakeClipStore::setRepresentationsUnreadable(bool unreadable)
{
    state_.withLock([&](State& state) { state.representationsUnreadable = unreadable; });
}

std::size_t FakeClipStore::thumbnailKeyWrites() const
{
    return state_.withLock([](const State& state) { return state.thumbnailKeyWrites; });
}

Task<std::vector<std::uint8_t>> FakeClipStore::representationData(RepresentationRef reference)
{
    co_return state_.withLock([&reference](const State& state) {
        // Checked before the lookup, so in this state an unknown reference reports blobMissing as
        // well.
        if (state.representationsUnreadable)
            throw StorageError::blobMissing(Digest::sha256(reference.type));
        const auto content = state.contents.find(reference.clip);
        if (content != state.contents.end() && reference.itemIndex == 0) {
            for (const auto& [type, bytes] : content->second.representations) {
                if (type == reference.type)
                    return bytes;
            }
        }
        throw StorageError::representationNotFound(reference);
    });
}

Task<ClipSummary> FakeClipStore::apply(ClipMutation mutation, ClipID id)
{
    // `update` looks for the clip before it runs this change, so an unsupported mutation on an
    // unknown clip ends in clipNotFound, not in std::logic_error.
    const std::optional<ClipSummary> changed = update(id, [&mutation, &id](ClipSummary& clip, State& state) {
        if (const auto* expiry = std::get_if<ClipMutation::SetExpiry>(&mutation.mutation))
            clip.expiresAt = expiry->expiresAt;
        else if (const auto* pinned = std::get_if<ClipMutation::SetPinned>(&mutation.mutation))
            clip.isPinned = pinned->pinned;
        else if (const auto* locked = std::get_if<ClipMutation::SetLocked>(&mutation.mutation))
            clip.isLocked = locked->locked;
        else if (const auto* rename = std::get_if<ClipMutation::Rename>(&mutation.mutation))
            clip.title = rename->title;
        else if (const auto* sensitivity = std::get_if<ClipMutation::SetSensitivity>(&mutation.mutation))
            clip.sensitivity = sensitivity->sensitivity;
        else if (const auto* note = std::get_if<ClipMutation::Annotate>(&mutation.mutation))
            state.notes[id] = note->note;
        else if (const auto* tags = std::get_if<ClipMutation::SetTags>(&mutation.mutation))
            state.tags[id] = tags->tags;
        else if (const auto* replacement = std::get_if<ClipMutation::ReplaceText>(&mutation.mutation)) {
            // The whole text becomes the content; the listing shows it cut as the repository cuts it.
            const std::string& text = replacement->text;
            // Replaces every earlier representation, whatever its type; the entry's files and
            // recognised text stay.
            state.contents[id].representations = {{"public.utf8-plain-text", std::vector<std::uint8_t>(text.begin(), text.end())}};
            clip.previewText = std::string(characterPrefix(text, ClipSummary::previewLimit));
        } else
            notKept("this mutation");
    });
    if (!changed)
        throw StorageError::clipNotFound(id);
    co_return *changed;
}

Task<void> FakeClipStore::delete_(std::vector<ClipID> clips)
{
    const bool deletes = state_.withLock([&clips](State& state) {
        // The size before the push is this call's index: the first call gets 0, so failDelete(1)
        // lets it pass and fails the second. The call is logged first and so stays in the log when
        // it fails or deletes nothing.
        const std::size_t index = state.deletions.size();
        state.deletions.push_back(clips);
        if (state.failingDelete == index)
            throw StorageError::corruptRecord("clip.deleted_at");
        return !state.deletesNothing;
    });
    // `remove` takes the lock itself, so it is called after the block above has released it.
    if (deletes)
        remove(clips);
    co_return;
}

Task<std::int64_t> FakeClipStore::eraseHistory(Timestamp since)
{
    std::vector<ClipID> erasable;
    for (const ClipSummary& clip : live()) {
        // Either time is enough, and the bound is included: with `since` at 10, a clip created at
        // 5 and last used at 10 goes.
        if (!isProtected(clip) && (clip.createdAt >= since || clip.lastUsedAt >= since))
            erasable.push_back(clip.id);
    }
    // Bypasses the deletion log and the switches for delete_, which do not affect erasing.
    co_return remove(erasable);
}

std::int64_t FakeClipStore::remove(const std::vector<ClipID>& clips)
{
    // As a set, an identifier given twice matches its clip once and does not raise the count.
    const std::unordered_set<ClipID> doomed(clips.begin(), clips.end());
    std::vector<ClipID> removed;
    state_.withLock([&](State& state) {
        std::erase_if(state.clips, [&](const ClipSummary& clip) {
            if (!doomed.contains(clip.id))
                return false;
            // Collected from the list, so the notice names only clips that were really there, in
            // history order.
            removed.push_back(clip.id);
            return true;
        });
        for (const ClipID& clip : removed)
            state.contents.erase(clip);
    });
    // Nothing is announced when no clip matched.
    if (!removed.empty())
        changes_.publish(ClipChange{ClipChange::Deleted{removed}});
    return static_cast<std::int64_t>(removed.size());
}

Task<void> FakeClipStore::setRecognizedText(std::optional<std::string> text, ClipID clip)
{
    // An unknown clip is passed over silently, unlike in `apply`.
    update(clip, [&](ClipSummary& summary, State& state) {
        // As the library: the summary tells of stored text, not of a recognition that found none.
        state.contents[clip].recognizedText = summary.sensitivity == Sensitivity::none ? text : std::nullopt;
        // Read back from what was stored: text given for a clip whose sensitivity is not none is
        // dropped above, and the flag becomes false.
        summary.hasRecognizedText = state.contents[clip].recognizedText.has_value();
    });
    co_return;
}

Task<void> FakeClipStore::setThumbnailKey(std::optional<std::string> key, ClipID id)
{
    state_.withLock([&](State& state) {
        // Counts the call even when no listed clip matches. The key is set without a change
        // notice.
        ++state.thumbnailKeyWrites;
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
