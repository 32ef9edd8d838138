/*
 * Draws a clip in one of three faces and completes it with an analysis of its text that may arrive
 * later. Each build of the body looks for a ready analysis, makes a descriptor with or without it
 * and wraps the face for the style in an accessibility element. For clips that are analysed it
 * also attaches a task, which computes a missing analysis through the cache and writes it to the
 * view state that the body reads.
 */
#include "TavloPreviews/ClipPreview.h"

#include "TavloPreviews/ClipCardBody.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/ClipDetailBody.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/ClipRow.h"
#include "TavloPreviews/ClipSymbol.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/PreviewNow.h"

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/State.h"

#include <algorithm>

namespace tavlo {

namespace {

using PreviewLoadedState = ui::State<std::optional<ClipPreview::Loaded>>;

// The id is compared before the text, so the full string comparison runs only for the same clip. A
// match in the state also spares the cache lookup, and keeps the analysis on screen after the
// cache has evicted its entry.
std::shared_ptr<const ClipAnalysis> previewCurrentAnalysis(const ClipSummary& summary, const std::optional<ClipPreview::Loaded>& loaded,
                                                           ClipPreviewCache& cache)
{
    if (loaded && loaded->id == summary.id && loaded->source == summary.previewText)
        return loaded->analysis;
    return cache.cachedAnalysis(summary);
}

// Runs on the main executor with the view as it was when the task started; the write goes through
// the state whatever happened to the task meanwhile.
Task<void> previewLoadAnalysis(ClipSummary summary, PreviewLoadedState loaded, std::shared_ptr<ClipPreviewCache> cache)
{
    // The body attaches the task even when it has already found an analysis; this check then ends
    // it with no background work and no write to the state.
    if (previewCurrentAnalysis(summary, *loaded, *cache))
        co_return;
    std::shared_ptr<const ClipAnalysis> analysis = co_await cache->computeAnalysis(summary);
    // The result is stored with the id and text it was computed from. If the view shows another
    // clip or text by now, previewCurrentAnalysis finds a mismatch and does not use it.
    loaded.set(ClipPreview::Loaded{summary.id, summary.previewText, std::move(analysis)});
}

} // namespace

bool ClipPreview::needsAnalysis(const ClipSummary& summary)
{
    return summary.sensitivity == Sensitivity::none && std::ranges::find(analysedKinds, ClipSymbol::kind(summary)) != analysedKinds.end();
}

ClipPreview::AnalysisKey ClipPreview::analysisKey(const ClipSummary& summary)
{
    return {summary.id, summary.byteSize, static_cast<std::int64_t>(summary.previewText.size())};
}

ui::View ClipPreview::content(const ClipDescriptor& descriptor, PreviewStyle style, std::string label)
{
    switch (style) {
    case PreviewStyle::row:
        return ui::View(ClipRow{descriptor})
            .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
            .accessibilityLabel(std::move(label));
    case PreviewStyle::card:
        return ui::View(ClipCardBody{descriptor})
            .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
            .accessibilityLabel(std::move(label));
    case PreviewStyle::detail:
        break;
    }
    return ui::View(ClipDetailBody{descriptor})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(std::move(label));
}

ui::View ClipPreview::body(ui::Context& context) const
{
    const PreviewLoadedState loaded = context.state<std::optional<Loaded>>(std::nullopt);
    const std::shared_ptr<ClipPreviewCache>& cache = context.environment(previews::env::clipPreviewCache);
    const bool analysed = needsAnalysis(summary);
    // For a clip that is not analysed the cache is not consulted at all, and the descriptor gets a
    // null analysis.
    std::shared_ptr<const ClipAnalysis> analysis = analysed ? previewCurrentAnalysis(summary, *loaded, *cache) : nullptr;
    const ClipDescriptor descriptor(summary, detail, std::move(analysis));
    ui::View shown = content(descriptor, style, descriptor.accessibilityLabel(context.environment(ui::env::locale), previewNow(context)));
    if (!analysed)
        return shown;
    const AnalysisKey key = analysisKey(summary);
    // All three parts of the key go into the identifier: a clip of 12 bytes with a 12-byte text
    // gives "analysis:", its uuid, then ":12:12".
    const ui::ViewID taskID("analysis:" + key.id.uuid().uuidString() + ":" + std::to_string(key.byteSize) + ":"
                            + std::to_string(key.length));
    // The init capture copies the member instead of capturing this, so the task does not depend on
    // the view object; the cache is held by a shared pointer for the same reason.
    return shown.task(taskID, [summary = summary, loaded, cache] { return previewLoadAnalysis(summary, loaded, cache); });
}

} // namespace tavlo
