/*
 * Loading starts from a weak application pointer, which is locked once and gives up if the
 * application is gone, has no panel or is locked. The entry's kind then picks the route: stored
 * representations, one rendered shape, or a merge that falls back to joining single texts. Each
 * route reports failure as an empty result, so the caller needs no separate error path.
 */
#include "TavloPanelUI/Drag/ClipDragLoad.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"

#include <algorithm>

namespace tavlo {
namespace {

const std::string plainText(ClipDragPlan::plainTextType);

Task<ClipDragPlan::Loaded> storedData(std::shared_ptr<PanelModel> panel, ClipDragPlan::Entry entry)
{
    ClipDragPlan::Loaded loaded;
    // Stored and shaped entries are planned with exactly one clip, so front() is valid for them.
    const ClipID clip = entry.clips.front();
    const std::optional<PasteboardPayload> payload = co_await panel->shareablePayload(clip);
    if (!payload)
        co_return loaded;
    if (!payload->items.empty()) {
        const std::vector<PasteboardRepresentation>& representations = payload->items.front().representations;
        // Walks the planned types rather than the payload, so the result follows the entry's order
        // and a type missing from the payload is just left out.
        for (const std::string& type : entry.types) {
            const auto found = std::ranges::find(representations, type, &PasteboardRepresentation::type);
            if (found != representations.end())
                loaded.emplace_back(type, std::string(found->data.begin(), found->data.end()));
        }
    }
    // The rendering is a second await, made only when plain text was planned but not found above.
    // A clip holding only an image still ends up with a text if the panel can render one.
    const bool hasText = std::ranges::any_of(loaded, [](const auto& pair) { return pair.first == plainText; });
    if (!hasText && std::ranges::find(entry.types, plainText) != entry.types.end()) {
        if (std::optional<std::string> text = co_await panel->renderShape(clip, PasteShape::original))
            loaded.emplace_back(plainText, std::move(*text));
    }
    co_return loaded;
}

Task<ClipDragPlan::Loaded> mergedData(std::shared_ptr<PanelModel> panel, MergeOptions::Separator separator, std::vector<ClipID> clips)
{
    // Made before the await (see rule 2 in Task.h).
    const MergeOptions options{separator, MergeOptions::Order::selection};
    Task<std::optional<std::string>> loading = loadMergedDragText(std::move(panel), std::move(clips), options);
    std::optional<std::string> text = co_await loading;
    if (!text)
        co_return ClipDragPlan::Loaded{};
    co_return ClipDragPlan::Loaded{{plainText, std::move(*text)}};
}

} // namespace

Task<ClipDragPlan::Loaded> loadClipDragData(std::weak_ptr<AppModel> weak, PasteShape shape, MergeOptions::Separator separator,
                                            ClipDragPlan::Entry entry)
{
    const std::shared_ptr<AppModel> app = weak.lock();
    if (!app || !app->panel || (app->appLock && app->appLock->isLockedNow()))
        co_return ClipDragPlan::Loaded{};
    const std::shared_ptr<PanelModel> panel = app->panel;
    switch (entry.kind) {
    // A file entry already carries its URL as text, so there is nothing to load.
    case ClipDragPlan::Entry::Kind::file:
        break;
    case ClipDragPlan::Entry::Kind::stored:
        co_return co_await storedData(panel, std::move(entry));
    case ClipDragPlan::Entry::Kind::shaped:
        if (std::optional<std::string> text = co_await panel->renderShape(entry.clips.front(), shape))
            co_return ClipDragPlan::Loaded{{plainText, std::move(*text)}};
        break;
    case ClipDragPlan::Entry::Kind::merged:
        co_return co_await mergedData(panel, separator, std::move(entry.clips));
    }
    co_return ClipDragPlan::Loaded{};
}

Task<std::optional<std::string>> loadMergedDragText(std::shared_ptr<PanelModel> panel, std::vector<ClipID> clips, MergeOptions options)
{
    // Filtering comes first, so the merge and the fallback below work on the same permitted clips.
    const std::vector<ClipID> shareable = panel->shareableClipIDs(clips);
    if (shareable.empty())
        co_return std::nullopt;
    Task<std::optional<std::string>> merging = panel->mergedText(shareable, options);
    if (std::optional<std::string> merged = co_await merging)
        co_return merged;
    std::string joined;
    // Tracks whether a text was added, which joined.empty() could not tell: an empty first text
    // followed by "b" gives a line feed and "b". Clips without a text add no separator, so "a",
    // none, "b" gives two lines.
    bool any = false;
    for (const ClipID& clip : shareable) {
        std::optional<std::string> text = co_await panel->renderShape(clip, PasteShape::original);
        if (!text)
            continue;
        joined += (any ? "\n" : "") + *text;
        any = true;
    }
    if (!any)
        co_return std::nullopt;
    co_return joined;
}

} // namespace tavlo
