// Merging clips into a new one and splitting one into parts, stored in the library or queued. A
// clip the panel makes is stored as a copy would be: classified afresh, hashed like capture's, and
// lifted instead of stored twice when the library already holds it.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Text/Trimming.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PanelClipStoring.h"
#include "TavloAppCore/PayloadText.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/QueueControlling.h"
#include "TavloDomain/Transforming.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {

Task<void> PanelModel::merge(std::vector<ClipID> clips, MergeOptions options)
{
    const auto self = shared_from_this();
    const PanelServices services = services_;
    std::vector<ClipID> parts = clips;
    PasteboardPayload merged = co_await mergedPayload(std::move(clips), options);
    PanelServices storing = services;
    co_await storePayloadAsClip(std::move(storing), std::move(merged), std::move(parts), std::nullopt);
    if (preferences_)
        preferences_->mergeSeparator.set(MergeSeparatorPreference::of(options.separator));
    flashStatus(PanelStatus{PanelStatus::SavedClips{1}}, Duration::seconds(2));
}

Task<std::vector<std::string>> PanelModel::loadSplitParts(ClipID clip, SplitRule rule)
{
    const auto self = shared_from_this();
    const PanelServices services = services_;
    const PasteboardPayload content = co_await services.clips->snapshot(clip);
    std::optional<std::string> text = plainTextPayload(content.items);
    if (!text) {
        const ClipSummary summary = co_await resolveSummary(clip);
        text = summary.previewText;
    }
    std::vector<std::string> texts = services.transforms->split(*text, rule);
    std::erase_if(texts, [](const std::string& part) { return trimmedWhiteSpace(part).empty(); });
    co_return texts;
}

Task<void> PanelModel::split(ClipID clip, SplitRule rule, bool toQueue)
{
    const auto self = shared_from_this();
    const PanelServices services = services_;
    const std::vector<std::string> parts = co_await loadSplitParts(clip, std::move(rule));
    if (parts.empty())
        co_return;
    const auto count = static_cast<std::int64_t>(parts.size());
    if (toQueue) {
        std::vector<QueueEntry> entries;
        for (const std::string& part : parts)
            entries.push_back(QueueEntry{UUID::random(), std::nullopt, textOnlyPayload(part), part});
        co_await services.queue->enqueueEntries(std::move(entries));
        flashStatus(PanelStatus{PanelStatus::AddedToQueue{count}}, Duration::seconds(2));
        co_return;
    }
    for (const std::string& part : parts) {
        std::vector<ClipID> none;
        PanelServices storing = services;
        PasteboardPayload payload = textOnlyPayload(part);
        co_await storePayloadAsClip(std::move(storing), std::move(payload), std::move(none), std::nullopt);
    }
    flashStatus(PanelStatus{PanelStatus::SavedClips{count}}, Duration::seconds(2));
}

Task<std::optional<std::string>> PanelModel::mergedText(std::vector<ClipID> clips, MergeOptions options)
{
    const auto self = shared_from_this();
    if (!services_.clips)
        co_return std::nullopt;
    std::optional<PasteboardPayload> merged;
    try {
        merged = co_await mergedPayload(std::move(clips), options);
    } catch (...) {
        logHandledFailure(Log::Category::app, "Merging clips for a preview failed; no preview shows");
        co_return std::nullopt;
    }
    co_return plainTextPayload(merged->items);
}

Task<std::vector<std::string>> PanelModel::splitParts(ClipID clip, SplitRule rule)
{
    const auto self = shared_from_this();
    if (!services_.clips)
        co_return std::vector<std::string>{};
    try {
        std::vector<std::string> parts = co_await loadSplitParts(clip, std::move(rule));
        co_return parts;
    } catch (...) {
        logHandledFailure(Log::Category::app, "Splitting a clip for a preview failed; no parts show");
        co_return std::vector<std::string>{};
    }
}

} // namespace tavlo
