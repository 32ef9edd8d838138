// A clip's content handed to something other than a paste: a link that reopens the clip, its text
// after a list of transforms or in a paste shape, the copy the clip work asks for, and what
// dragging clips out of the panel may carry. Sensitive clips never leave through the transform
// preview, a shape's text or a drag, and a locked application gives nothing out through the
// preview or a drag; none of these asks the user to unlock.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PanelModelPaste.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloAppCore/PayloadText.h"
#include "TavloAutomation/URLRouter.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloDomain/Transforming.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo {

// Gives clip content out as clipboard text, previews, drag items or shareable payloads. The text
// copies for links and transforms all end in copyText, which writes one plain-text item and
// flashes the status only after the write succeeded. The other paths filter by sensitivity first,
// then read content, and mostly answer with nothing instead of an error. Methods that await hold a
// strong pointer to the model, so it outlives the suspension.
Task<ActionResult> PanelModel::copyText(std::string text)
{
    const auto self = shared_from_this();
    if (!services_.paste)
        co_return ActionResult::done();
    PasteboardPayload payload{{PasteboardItemSnapshot{{PasteboardRepresentation{"public.utf8-plain-text", {text.begin(), text.end()}}}}}};
    bool written = true;
    try {
        co_await services_.paste->copyToClipboard(std::move(payload), std::nullopt);
    } catch (...) {
        logHandledFailure(Log::Category::app, "Writing a text to the clipboard failed; the copy is reported failed");
        written = false;
    }
    if (!written)
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::unknown, "copy"});
    flashStatus(paste_->copiedStatus(false), Duration::seconds(2));
    co_return ActionResult::done();
}

// The strong pointer keeps the model, and with it paste_, alive until the copy has finished.
Task<void> PanelModel::copyClips(std::vector<ClipID> clips)
{
    const auto self = shared_from_this();
    co_await paste_->copy(std::move(clips));
}

Task<ActionResult> PanelModel::copyClipLink(ClipID clip)
{
    const auto self = shared_from_this();
    if (!services_.clips)
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    // The link is built from the id alone; the clip is not looked up, so its content and
    // sensitivity play no part.
    std::string link = URLRouter::clipLink(clip).text();
    ActionResult result = co_await copyText(std::move(link));
    co_return result;
}

// Returns the source text first and the transformed text second. No value stands for a locked
// application, an unknown or sensitive clip, content without text, and a failed read or transform.
Task<std::optional<std::pair<std::string, std::string>>> PanelModel::transformPreview(ClipID clip, std::vector<TransformID> transforms)
{
    const auto self = shared_from_this();
    if (!services_.clips || isLocked())
        co_return std::nullopt;
    const PanelServices services = services_;
    std::optional<std::string> text;
    try {
        std::vector<ClipID> wanted{clip};
        const std::vector<ClipSummary> found = co_await services.clips->summaries(std::move(wanted));
        // Sensitivity comes from a fresh store read rather than from the rows on screen, and is
        // checked before the content is loaded.
        if (found.empty() || found.front().sensitivity != Sensitivity::none)
            co_return std::nullopt;
        const PasteboardPayload content = co_await services.clips->snapshot(clip);
        text = plainTextPayload(content.items);
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading a clip for a transform preview failed; no preview shows");
        co_return std::nullopt;
    }
    if (!text)
        co_return std::nullopt;
    // With no steps the result is the source itself, so the text "a b" gives the pair "a b", "a b"
    // and the transform service is not called.
    if (transforms.empty())
        co_return std::pair{*text, *text};
    try {
        std::string result = services.transforms->applyTransform(transforms, *text);
        co_return std::pair{*text, std::move(result)};
    } catch (...) {
        logHandledFailure(Log::Category::app, "Transforming a clip for a preview failed; no preview shows");
        co_return std::nullopt;
    }
}

Task<ActionResult> PanelModel::copyTransformedText(ClipID clip, std::vector<TransformID> transforms)
{
    const auto self = shared_from_this();
    if (!services_.clips)
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    if (isLocked())
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::authenticationFailed, "locked"});
    // The preview would only answer with nothing for a sensitive clip. Asking here first lets the
    // caller receive the actual reason for the refusal.
    if (std::optional<UserFacingIssue> refused = sensitiveReleaseRefusal({clip}))
        co_return ActionResult::failed(std::move(*refused));
    // Reuses the preview, so what is copied comes from the same steps as what is previewed. The
    // lock is tested again inside it.
    std::optional<std::pair<std::string, std::string>> preview = co_await transformPreview(clip, std::move(transforms));
    if (!preview)
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    ActionResult result = co_await copyText(std::move(preview->second));
    co_return result;
}

// Collects what it can: sensitive clips and clips whose content cannot be read are left out, and
// the rest are still dragged. No value means that nothing remained.
Task<std::optional<std::vector<PasteboardItemSnapshot>>> PanelModel::dragItems(std::vector<ClipID> clips)
{
    const auto self = shared_from_this();
    if (!services_.clips || isLocked())
        co_return std::nullopt;
    const std::shared_ptr<ClipStore> store = services_.clips;
    std::vector<ClipSummary> found;
    try {
        found = co_await store->summaries(std::move(clips));
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading the dragged clips failed; nothing is dragged");
        found.clear();
    }
    std::vector<PasteboardItemSnapshot> items;
    for (const ClipSummary& summary : found) {
        if (summary.sensitivity != Sensitivity::none)
            continue;
        try {
            const PasteboardPayload content = co_await store->snapshot(summary.id);
            // A clip may hold several pasteboard items, and all are joined into one flat list:
            // clips with one and three items give four.
            items.insert(items.end(), content.items.begin(), content.items.end());
        } catch (...) {
            logHandledFailure(Log::Category::app, "Reading a dragged clip's content failed; the clip is left out of the drag");
        }
    }
    if (items.empty())
        co_return std::nullopt;
    co_return items;
}

// Filters the caller's list instead of returning the store's answer, so the caller's order
// survives. For A, B, C with B sensitive and C unknown to the store, the result is A.
Task<std::vector<ClipID>> PanelModel::draggableIDs(std::vector<ClipID> clips)
{
    const auto self = shared_from_this();
    if (isLocked() || !services_.clips)
        co_return std::vector<ClipID>{};
    std::vector<ClipSummary> candidates;
    try {
        // A copy is handed to the store, because the original list is still needed for the filter
        // at the end.
        std::vector<ClipID> wanted = clips;
        candidates = co_await services_.clips->summaries(std::move(wanted));
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading the clips for a drag failed; none is draggable");
        candidates.clear();
    }
    // Only ids found in the store and not sensitive get in; a failed read leaves the set empty, so
    // everything is filtered out.
    std::unordered_set<ClipID> plain;
    for (const ClipSummary& candidate : candidates) {
        if (candidate.sensitivity == Sensitivity::none)
            plain.insert(candidate.id);
    }
    std::erase_if(clips, [&](const ClipID& clip) { return !plain.contains(clip); });
    co_return clips;
}

Task<std::optional<std::string>> PanelModel::renderShape(ClipID clip, PasteShape shape)
{
    const auto self = shared_from_this();
    // Only a clip the panel shows or offers has a summary here; any other id gives no text.
    const std::optional<ClipSummary> summary = shownOrOfferedSummary(clip);
    // Sensitive, concealed and one-time-code text leaves the panel only through `revealedText`.
    if (!summary || summary->sensitivity != Sensitivity::none)
        co_return std::nullopt;
    if (previewData)
        co_return previewShapeText(clip, shape);
    std::optional<PasteboardPayload> content = co_await storedContent(clip);
    if (!content)
        co_return std::nullopt;
    // Noted before rendering, because content is overwritten with the shaped version below.
    shapes_->noteContent(clip, summary->kind, *content);
    // The original shape needs no rendering and takes its text straight from the stored content.
    if (shape != PasteShape::original) {
        try {
            content = services_.transforms->renderShape(*content, shape, PanelModelShapes::context(*summary));
        } catch (...) {
            logHandledFailure(Log::Category::app, "Rendering a clip in a paste shape failed; the shape gives no text");
            co_return std::nullopt;
        }
    }
    co_return plainTextPayload(content->items);
}

Task<std::optional<PasteboardPayload>> PanelModel::shareablePayload(ClipID clip)
{
    const auto self = shared_from_this();
    // Passes the single clip through the same filter as the list version, so lock and sensitivity
    // rules stay in one place. Content is read only after it passes.
    if (shareableClipIDs({clip}).empty())
        co_return std::nullopt;
    co_return co_await storedContent(clip);
}

// Works from summaries in memory without waiting for the store, and keeps the order given. Clips
// without a summary in the panel are dropped.
std::vector<ClipID> PanelModel::shareableClipIDs(const std::vector<ClipID>& clips) const
{
    if (isLocked())
        return {};
    std::vector<ClipID> shareable;
    for (const ClipID& clip : clips) {
        const std::optional<ClipSummary> summary = shownOrOfferedSummary(clip);
        if (summary && summary->sensitivity == Sensitivity::none)
            shareable.push_back(clip);
    }
    return shareable;
}

} // namespace tavlo
