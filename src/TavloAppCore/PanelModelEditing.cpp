// The handlers that change what the user sees of clips and can be undone with one step: delete
// (hidden now, removed from the library later), tags, rename, annotate, pin and unpin. Each change
// is made clip after clip; only a run that reached its last clip records its undo step.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Text/Trimming.h"
#include "TavloDomain/ClipStore.h"

#include <algorithm>
#include <iterator>

namespace tavlo {

void PanelModel::deleteClipsWithUndo(const std::vector<ClipID>& clips)
{
    // The store is not asked: an undo before the commit only has to show the clips again.
    hideForDeletion(clips);
    pushUndo(UndoStep{UndoStep::Unhide{clips}});
    flashStatus(PanelStatus{PanelStatus::Deleted{static_cast<std::int64_t>(clips.size())}}, Duration::seconds(6));
}

Task<void> PanelModel::setTags(std::vector<TagID> tags, std::vector<ClipID> clips)
{
    const auto self = shared_from_this();
    const std::shared_ptr<ClipStore> store = services_.clips;
    std::vector<std::pair<ClipID, ClipMutation>> restore;
    for (const ClipID& clip : clips) {
        const std::optional<ClipDetail> before = co_await store->detail(clip);
        ClipMutation change{ClipMutation::SetTags{tags}};
        co_await store->apply(std::move(change), clip);
        std::vector<TagID> previous;
        if (before)
            std::ranges::transform(before->tags, std::back_inserter(previous), &Tag::id);
        restore.emplace_back(clip, ClipMutation{ClipMutation::SetTags{std::move(previous)}});
    }
    pushUndo(UndoStep{UndoStep::Mutations{std::move(restore)}});
}

Task<void> PanelModel::rename(std::vector<ClipID> clips, std::optional<std::string> title)
{
    const auto self = shared_from_this();
    const std::shared_ptr<ClipStore> store = services_.clips;
    // A blank title removes the title.
    if (title) {
        const std::string_view kept = trimmedWhiteSpace(*title);
        title = kept.empty() ? std::nullopt : std::optional<std::string>(kept);
    }
    std::vector<std::pair<ClipID, ClipMutation>> restore;
    for (const ClipID& clip : clips) {
        const ClipSummary before = co_await resolveSummary(clip);
        ClipMutation change{ClipMutation::Rename{title}};
        co_await store->apply(std::move(change), clip);
        restore.emplace_back(clip, ClipMutation{ClipMutation::Rename{before.title}});
    }
    pushUndo(UndoStep{UndoStep::Mutations{std::move(restore)}});
}

Task<void> PanelModel::annotate(std::vector<ClipID> clips, std::optional<std::string> note)
{
    const auto self = shared_from_this();
    const std::shared_ptr<ClipStore> store = services_.clips;
    std::vector<std::pair<ClipID, ClipMutation>> restore;
    for (const ClipID& clip : clips) {
        const std::optional<ClipDetail> before = co_await store->detail(clip);
        ClipMutation change{ClipMutation::Annotate{note}};
        co_await store->apply(std::move(change), clip);
        restore.emplace_back(clip, ClipMutation{ClipMutation::Annotate{before ? before->note : std::nullopt}});
    }
    pushUndo(UndoStep{UndoStep::Mutations{std::move(restore)}});
}

Task<void> PanelModel::setPinned(std::vector<ClipID> clips, bool pinned)
{
    const auto self = shared_from_this();
    const std::shared_ptr<ClipStore> store = services_.clips;
    std::vector<std::pair<ClipID, ClipMutation>> restore;
    for (const ClipID& clip : clips) {
        const ClipSummary before = co_await resolveSummary(clip);
        ClipMutation change{ClipMutation::SetPinned{pinned}};
        co_await store->apply(std::move(change), clip);
        restore.emplace_back(clip, ClipMutation{ClipMutation::SetPinned{before.isPinned}});
    }
    pushUndo(UndoStep{UndoStep::Mutations{std::move(restore)}});
    // The pinned list loses unpinned clips at once; elsewhere the clip changes do the rest.
    if (!pinned && panelScope.get() == PanelScope::pinned())
        refreshVisible({clips.begin(), clips.end()});
}

} // namespace tavlo
