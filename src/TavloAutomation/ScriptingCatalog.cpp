/*
 * Turns clip summaries, request answers and pinboards into the elements scripts read. Clips made
 * from summaries may carry a short preview inline, while those made from request answers never
 * carry text; in both cases hasMoreText tells whether fetching is worth trying.
 */
#include "TavloAutomation/ScriptingCatalog.h"

#include "Platform/Text/Characters.h"

#include <algorithm>

namespace tavlo {

namespace {

bool hasNoText(ContentKind kind)
{
    return kind == ContentKind::image || kind == ContentKind::file || kind == ContentKind::pdf || kind == ContentKind::other;
}

} // namespace

ScriptingCatalog::Clip ScriptingCatalog::Clip::ofSummary(const ClipSummary& summary)
{
    ScriptingRequests::Clip record = ScriptingRequests::record(summary);
    record.text = inlineText(summary);
    // Computed before the record is moved from. A file has no inline text yet still gets true,
    // since its content may be readable as text.
    const bool hasMoreText = !record.text && summary.kind != ContentKind::image;
    return Clip{std::move(record), hasMoreText};
}

ScriptingCatalog::Clip ScriptingCatalog::Clip::ofRequestClip(ScriptingRequests::Clip record)
{
    record.text.reset();
    const bool hasMoreText = record.kind != rawValue(ContentKind::image);
    return Clip{std::move(record), hasMoreText};
}

std::vector<ScriptingCatalog::Clip> ScriptingCatalog::clips(const std::vector<ClipSummary>& summaries)
{
    std::vector<Clip> elements;
    for (const ClipSummary& summary : summaries) {
        // Sensitive clips do not use up the limit: with 5 of them among the first 205 summaries,
        // 200 elements still come back.
        if (elements.size() == mostElements)
            break;
        if (summary.sensitivity == Sensitivity::none)
            elements.push_back(Clip::ofSummary(summary));
    }
    return elements;
}

std::vector<ScriptingRequests::Board> ScriptingCatalog::boards(std::vector<Pinboard> pinboards)
{
    std::ranges::stable_sort(pinboards, {}, &Pinboard::sortOrder);
    std::vector<ScriptingRequests::Board> boards;
    boards.reserve(pinboards.size());
    for (Pinboard& pinboard : pinboards)
        boards.push_back({pinboard.id.uuid().uuidString(), std::move(pinboard.name), pinboard.rule.has_value()});
    return boards;
}

// A preview of 4,096 characters may have been cut there, so the limit is one lower: 4,095
// characters go inline, 4,096 are left to be fetched.
std::optional<std::string> ScriptingCatalog::inlineText(const ClipSummary& summary)
{
    if (hasNoText(summary.kind) || summary.previewText.empty())
        return std::nullopt;
    // Previews are cut at 4,096 characters, so counting them stays cheap.
    if (characterCount(summary.previewText) > longestInlineText)
        return std::nullopt;
    return summary.previewText;
}

} // namespace tavlo
