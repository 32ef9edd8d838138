/*
 * Plans a clip drag and fills its data object. The held keys pick a mode, entries turns the clip
 * ids into entries under that mode, and content writes those entries with the private references
 * into a new object. After that refill can be called again whenever entry texts change; it
 * replaces the plain text and leaves the file list and references as they were.
 */
#include "TavloPanelUI/ClipDragPlan.h"

#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/UI/DragContent.h"
#include "TavloPanelUI/ClipDragReference.h"

namespace tavlo {
namespace {

// The summary inside a loaded detail wins over the one in the list. An id found in neither map
// gives nullopt, and entries then skips that clip.
std::optional<ClipSummary> summaryOf(const ClipID& id, const std::unordered_map<ClipID, ClipSummary>& summariesByID,
                                     const std::unordered_map<ClipID, ClipDetail>& details)
{
    if (const auto detail = details.find(id); detail != details.end())
        return detail->second.summary;
    if (const auto summary = summariesByID.find(id); summary != summariesByID.end())
        return summary->second;
    return std::nullopt;
}

std::string joinedTexts(const std::vector<ClipDragPlan::Entry>& entries)
{
    std::string joined;
    // A flag rather than a test for an empty result, so an empty first text still counts as a
    // line.
    bool first = true;
    for (const ClipDragPlan::Entry& entry : entries) {
        if (entry.kind == ClipDragPlan::Entry::Kind::file)
            continue;
        if (!first)
            joined += '\n';
        joined += entry.text;
        first = false;
    }
    return joined;
}

} // namespace

ClipDragPlan::Mode ClipDragPlan::mode(ui::EventModifiers held, std::size_t clipCount)
{
    // Shift on a single clip has nothing to merge and falls through to the Alt test: Shift and Alt
    // with one clip give shaped, with two clips merged.
    if (held.contains(ui::EventModifiers::shift) && clipCount > 1)
        return Mode::merged;
    if (held.contains(ui::EventModifiers::option))
        return Mode::shaped;
    return Mode::plain;
}

std::vector<ClipDragPlan::Entry> ClipDragPlan::entries(const std::vector<ClipID>& clipIDs, Mode mode,
                                                       const std::unordered_map<ClipID, ClipSummary>& summariesByID,
                                                       const std::unordered_map<ClipID, ClipDetail>& details)
{
    std::vector<ClipSummary> carried;
    for (const ClipID& id : clipIDs) {
        std::optional<ClipSummary> summary = summaryOf(id, summariesByID, details);
        // This filter runs before the modes part, so no mode can put the text or files of a
        // sensitive clip into an entry.
        if (summary && summary->sensitivity == Sensitivity::none)
            carried.push_back(std::move(*summary));
    }
    std::vector<Entry> planned;
    if (mode == Mode::merged) {
        // With no clip left the plan stays empty, instead of holding a merged entry without clips.
        if (carried.empty())
            return planned;
        Entry merged{.kind = Entry::Kind::merged};
        for (const ClipSummary& clip : carried) {
            merged.clips.push_back(clip.id);
            merged.text += (merged.text.empty() ? "" : "\n") + clip.previewText;
        }
        planned.push_back(std::move(merged));
        return planned;
    }
    for (const ClipSummary& clip : carried) {
        if (mode == Mode::shaped) {
            planned.push_back(Entry{.kind = Entry::Kind::shaped, .clips = {clip.id}, .text = clip.previewText});
            continue;
        }
        const auto detail = details.find(clip.id);
        // Files are known only from a loaded detail; a clip without one is planned as stored text.
        // A clip with three reachable files becomes three entries with the same clip id.
        if (detail != details.end() && !detail->second.fileReferences.empty()) {
            for (const FileReference& file : detail->second.fileReferences) {
                // Unreachable files are left out, and a file clip with none reachable adds no
                // entry at all, since the code moves on without falling back to its preview text.
                if (file.isReachable)
                    planned.push_back(Entry{.kind = Entry::Kind::file, .clips = {clip.id}, .text = file.url.text()});
            }
            continue;
        }
        planned.push_back(Entry{.kind = Entry::Kind::stored, .clips = {clip.id}, .text = clip.previewText});
    }
    return planned;
}

std::shared_ptr<ui::DragContent> ClipDragPlan::content(const std::vector<Entry>& entries, const std::vector<ClipID>& clipIDs)
{
    auto content = std::make_shared<ui::DragContent>();
    refill(*content, entries);
    std::vector<std::string> files;
    for (const Entry& entry : entries) {
        if (entry.kind == Entry::Kind::file)
            files.push_back(entry.text);
    }
    if (!files.empty())
        content->setPublic(std::string(uriListMIME), X11SelectionTypes::joinURIList(files));
    // The reference takes the full list of ids, including clips that entries left out.
    const ClipDragReference reference{clipIDs};
    content->setPrivate(std::string(ClipDragReference::typeName), reference.encoded());
    content->setPrivate(std::string(ClipDragReference::idLinesTypeName), reference.idLines());
    return content;
}

void ClipDragPlan::refill(ui::DragContent& content, const std::vector<Entry>& entries)
{
    // A drag of files alone offers no plain text, rather than an empty one.
    const bool hasText = std::ranges::any_of(entries, [](const Entry& entry) { return entry.kind != Entry::Kind::file; });
    if (hasText)
        content.setPublic(std::string(plainTextMIME), joinedTexts(entries));
}

} // namespace tavlo
