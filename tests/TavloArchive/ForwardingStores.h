// Stores that pass every call on to a real store, for tests that make one operation fail, count
// calls or act in the middle of a run: a subclass overrides just that operation.
#pragma once

#include "TavloDomain/ClipArchiving.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloDomain/StorageError.h"

#include <atomic>
#include <functional>
#include <memory>

namespace tavlo::testing {

// Hands each call to the store behind target_ and returns that store's Task or stream as it is, so
// results and later errors reach the caller unchanged. The clip and organization wrappers keep
// target_ protected, so a subclass can replace one operation and still reach the real store from
// it. The failing store decides before it forwards, so a refused call never touches the target.
// The counting store makes the target call first and then passes the Task through one shared
// helper that adds to a counter. Ownership of each target is shared, so a test can keep its own
// pointer and look at the real store directly.
class ForwardingClipArchiving : public ClipArchiving {
public:
    explicit ForwardingClipArchiving(std::shared_ptr<ClipArchiving> target) : target_(std::move(target)) { }

    Task<IngestResult> ingest(CapturedClip clip) override { return target_->ingest(std::move(clip)); }
    Task<ClipSummary> recordUse(ClipID clip, UseEvent use) override { return target_->recordUse(clip, std::move(use)); }
    Task<std::vector<ClipSummary>> recentSummaries(std::int64_t limit) override { return target_->recentSummaries(limit); }
    Task<std::vector<ClipSummary>> summaries(std::vector<ClipID> clips) override { return target_->summaries(std::move(clips)); }
    Task<std::optional<ClipDetail>> detail(ClipID clip) override { return target_->detail(clip); }
    Task<std::optional<ThumbnailSource>> thumbnailSource(ClipID clip) override { return target_->thumbnailSource(clip); }
    Task<PasteboardPayload> snapshot(ClipID clip) override { return target_->snapshot(clip); }
    Task<std::vector<std::uint8_t>> representationData(RepresentationRef reference) override
    {
        return target_->representationData(std::move(reference));
    }
    Task<ClipSummary> apply(ClipMutation mutation, ClipID clip) override { return target_->apply(std::move(mutation), clip); }
    // The trailing underscore is there because delete is a C++ keyword.
    Task<void> delete_(std::vector<ClipID> clips) override { return target_->delete_(std::move(clips)); }
    Task<std::int64_t> eraseHistory(Timestamp since) override { return target_->eraseHistory(since); }
    Task<void> setRecognizedText(std::optional<std::string> text, ClipID clip) override
    {
        return target_->setRecognizedText(std::move(text), clip);
    }
    Task<void> setThumbnailKey(std::optional<std::string> key, ClipID clip) override
    {
        return target_->setThumbnailKey(std::move(key), clip);
    }
    // The stream is the target's own: the wrapper adds no events and filters none.
    AsyncStream<ClipChange> changes() override { return target_->changes(); }
    Task<std::vector<ClipID>> archivableClipIDs() override { return target_->archivableClipIDs(); }
    Task<std::optional<ArchivedClip>> archivedClip(ClipID clip) override { return target_->archivedClip(clip); }
    Task<std::optional<ClipID>> existingClip(ArchivedClip clip) override { return target_->existingClip(std::move(clip)); }
    Task<ClipSummary> importArchivedClip(ArchivedClip clip) override { return target_->importArchivedClip(std::move(clip)); }

protected:
    // Must not be null, because the forwarding methods dereference it without a check.
    std::shared_ptr<ClipArchiving> target_;
};

// A clip store whose import of some clips, or whose delete, fails, as a full disk or a damaged
// library would make it.
class FailingClipStore final : public ForwardingClipArchiving {
public:
    using ImportFailure = std::function<bool(const ArchivedClip&)>;

    // failsImport must hold a callable even when no import should fail, since an empty
    // std::function throws std::bad_function_call when called. Pass a predicate that returns false
    // for that case.
    FailingClipStore(std::shared_ptr<ClipArchiving> target, ImportFailure failsImport, bool failDelete)
        : ForwardingClipArchiving(std::move(target)), failsImport_(std::move(failsImport)), failDelete_(failDelete)
    {
    }

    // Not a coroutine, so the error leaves the call itself, before a Task exists to await. A
    // caller that stores the Task first and awaits it later has to guard the call too.
    Task<ClipSummary> importArchivedClip(ArchivedClip clip) override
    {
        // The predicate sees the clip before it is moved into the target, so it can choose by any
        // field, for example fail one id and let the rest through.
        if (failsImport_(clip))
            throw StorageError::corruptRecord("clip.id");
        return target_->importArchivedClip(std::move(clip));
    }
    // Fails or forwards the whole list at once. With failDelete_ set even an empty list throws,
    // and the target keeps all its clips.
    Task<void> delete_(std::vector<ClipID> clips) override
    {
        if (failDelete_)
            throw StorageError::corruptRecord("clip.id");
        return target_->delete_(std::move(clips));
    }

private:
    ImportFailure failsImport_;
    // Fixed at construction: a store either refuses each delete or forwards each one.
    bool failDelete_;
};

class ForwardingOrganizationStore : public OrganizationStore {
public:
    explicit ForwardingOrganizationStore(std::shared_ptr<OrganizationStore> target) : target_(std::move(target)) { }

    Task<std::vector<Pinboard>> pinboards() override { return target_->pinboards(); }
    Task<void> savePinboard(Pinboard pinboard) override { return target_->savePinboard(std::move(pinboard)); }
    Task<void> deletePinboard(PinboardID pinboard) override { return target_->deletePinboard(pinboard); }
    Task<void> addClips(std::vector<ClipID> clips, PinboardID pinboard, std::optional<std::int64_t> position) override
    {
        return target_->addClips(std::move(clips), pinboard, position);
    }
    Task<void> removeClips(std::vector<ClipID> clips, PinboardID pinboard) override
    {
        return target_->removeClips(std::move(clips), pinboard);
    }
    Task<void> moveClip(ClipID clip, PinboardID pinboard, std::int64_t index) override { return target_->moveClip(clip, pinboard, index); }
    Task<void> movePinnedClip(ClipID clip, std::int64_t index) override { return target_->movePinnedClip(clip, index); }
    Task<std::vector<Tag>> tags() override { return target_->tags(); }
    Task<void> saveTag(Tag tag) override { return target_->saveTag(std::move(tag)); }
    Task<void> deleteTag(TagID tag) override { return target_->deleteTag(tag); }
    Task<std::unordered_map<TagID, std::int64_t>> tagCounts() override { return target_->tagCounts(); }
    // The parameter target is a tag id, while target_ is the wrapped store.
    Task<void> mergeTag(TagID source, TagID target) override { return target_->mergeTag(source, target); }
    AsyncStream<OrganizationChange> changes() override { return target_->changes(); }

protected:
    std::shared_ptr<OrganizationStore> target_;
};

// Counts every call it passes on.
class CountingSnippetStore final : public SnippetStore {
public:
    explicit CountingSnippetStore(std::shared_ptr<SnippetStore> target) : target_(std::move(target)) { }

    // The argument is evaluated before counted runs, so the target is called first, and a call
    // that throws straight away is not counted.
    Task<std::vector<Snippet>> snippets() override { return counted(target_->snippets()); }
    Task<std::vector<Snippet>> searchSnippets(std::string text, std::int64_t limit) override
    {
        return counted(target_->searchSnippets(std::move(text), limit));
    }
    Task<void> saveSnippet(Snippet snippet) override { return counted(target_->saveSnippet(std::move(snippet))); }
    Task<void> deleteSnippet(SnippetID snippet) override { return counted(target_->deleteSnippet(snippet)); }
    Task<void> recordSnippetUse(SnippetID snippet) override { return counted(target_->recordSnippetUse(snippet)); }
    Task<void> setSnippetOrder(SnippetID snippet, std::int64_t position) override
    {
        return counted(target_->setSnippetOrder(snippet, position));
    }

    // One total over all operations: a save followed by two searches reads 3.
    int calls() const { return calls_; }

private:
    // A template so that one helper serves tasks with a result and Task<void> alike. It only
    // passes the task along and never awaits it.
    template <typename Result> Task<Result> counted(Task<Result> task)
    {
        // Counts calls made, not work finished: a task that later fails still adds one.
        ++calls_;
        return task;
    }

    std::shared_ptr<SnippetStore> target_;
    // Atomic, so calls from several threads are not lost and a test may read the total meanwhile.
    std::atomic<int> calls_ = 0;
};

} // namespace tavlo::testing
