/*
 * A drag passes through here in three steps: entries() turns the dragged clips into a plan,
 * content() declares that plan as one data object with preview texts, and fill() later replaces
 * parts of it as each entry's data arrives. The entries vector is shared state between the last
 * two steps: fill() updates its texts and joins them again, so the caller must keep the same
 * vector, in the same order, for the whole drag. Whether exactly one entry is not a file decides
 * in both steps if separate types are offered.
 */
#include "TavloPanelUI/Drag/ClipDragPlan.h"

#include "Platform/Desktop/X11SelectionTypes.h"
#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/DateStyleText.h"
#include "Platform/UI/DragDrop/DragContent.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"

#include <algorithm>

namespace tavlo {
namespace {

using Kind = ClipDragPlan::Entry::Kind;

// A detail's own summary wins over the one in the summary map. A clip found in neither gives none,
// and entries() then drops it.
std::optional<ClipSummary> summaryOf(const ClipID& id, const std::unordered_map<ClipID, ClipSummary>& summariesByID,
                                     const std::unordered_map<ClipID, ClipDetail>& details)
{
    if (const auto detail = details.find(id); detail != details.end())
        return detail->second.summary;
    if (const auto summary = summariesByID.find(id); summary != summariesByID.end())
        return summary->second;
    return std::nullopt;
}

// The pointers refer into the given vector, so it must not grow or move while they are in use. A
// text changed in place afterwards is seen through them.
std::vector<const ClipDragPlan::Entry*> textEntries(const std::vector<ClipDragPlan::Entry>& entries)
{
    std::vector<const ClipDragPlan::Entry*> texts;
    for (const ClipDragPlan::Entry& entry : entries) {
        if (entry.kind != Kind::file)
            texts.push_back(&entry);
    }
    return texts;
}

std::string joinedTexts(const std::vector<const ClipDragPlan::Entry*>& texts)
{
    std::string joined;
    for (const ClipDragPlan::Entry* entry : texts) {
        // Compares addresses rather than contents, so equal texts are still separated and an empty
        // text keeps its own line.
        if (entry != texts.front())
            joined += '\n';
        joined += entry->text;
    }
    return joined;
}

} // namespace

ClipDragMode ClipDragPlan::mode(ui::EventModifiers held, std::size_t clipCount)
{
    // Shift is tested first, so Shift and Alt with three clips merge. With one clip there is
    // nothing to merge, and the same keys fall through to the paste shape.
    if (held.contains(ui::EventModifiers::shift) && clipCount > 1)
        return ClipDragMode::merged;
    if (held.contains(ui::EventModifiers::alt))
        return ClipDragMode::shape;
    return ClipDragMode::stored;
}

std::optional<std::string> ClipDragPlan::mimeType(std::string_view type)
{
    const std::string name(type);
    for (const X11SelectionTypes::ServedTarget& served : X11SelectionTypes::servedTargets(name)) {
        // A type without a row is served under its own name: no MIME type of the desktop.
        if (served.target != name && served.target.find('/') != std::string::npos)
            return served.target;
    }
    return std::nullopt;
}

std::vector<std::string> ClipDragPlan::representationTypes(const ClipDetail* detail)
{
    std::vector<std::string> types;
    // Sensitivity is checked here as well as in entries(), because this function can be called by
    // itself.
    if (detail == nullptr || detail->summary.sensitivity != Sensitivity::none)
        return types;
    for (const RepresentationRef& representation : detail->representations) {
        // The linear search keeps first-seen order. The first item's types A, B, A give A, B,
        // provided both have a MIME type.
        if (representation.itemIndex != 0 || std::ranges::find(types, representation.type) != types.end() || !mimeType(representation.type))
            continue;
        types.push_back(representation.type);
    }
    return types;
}

std::vector<ClipDragPlan::Entry> ClipDragPlan::entries(const std::vector<ClipID>& clipIDs, ClipDragMode mode,
                                                       const std::unordered_map<ClipID, ClipSummary>& summariesByID,
                                                       const std::unordered_map<ClipID, ClipDetail>& details)
{
    // Filtering before the mode is looked at applies the sensitivity rule equally to all three
    // modes, and keeps the drag order.
    std::vector<ClipSummary> carried;
    for (const ClipID& id : clipIDs) {
        std::optional<ClipSummary> summary = summaryOf(id, summariesByID, details);
        if (summary && summary->sensitivity == Sensitivity::none)
            carried.push_back(std::move(*summary));
    }
    std::vector<Entry> planned;
    if (mode == ClipDragMode::merged) {
        if (carried.empty())
            return planned;
        Entry merged{.kind = Kind::merged};
        for (const ClipSummary& clip : carried) {
            // The clip list is still empty for the first clip, which is why the text is extended
            // before the id is added.
            merged.text += (merged.clips.empty() ? "" : "\n") + clip.previewText;
            merged.clips.push_back(clip.id);
        }
        planned.push_back(std::move(merged));
        return planned;
    }
    for (const ClipSummary& clip : carried) {
        if (mode == ClipDragMode::shape) {
            planned.push_back(Entry{.kind = Kind::shaped, .clips = {clip.id}, .text = clip.previewText});
            continue;
        }
        const auto found = details.find(clip.id);
        const ClipDetail* detail = found == details.end() ? nullptr : &found->second;
        // A clip with file references never falls back to text: with two references of which one
        // is reachable it gives one entry, and with none reachable it gives no entry.
        if (detail != nullptr && !detail->fileReferences.empty()) {
            for (const FileReference& file : detail->fileReferences) {
                if (file.isReachable)
                    planned.push_back(Entry{.kind = Kind::file, .clips = {clip.id}, .text = file.url.text()});
            }
            continue;
        }
        std::vector<std::string> types = representationTypes(detail);
        // Added only when absent, so a stored entry has a text to offer from the start. A clip
        // that already lists the type keeps it in its original position.
        if (std::ranges::find(types, plainTextType) == types.end())
            types.emplace_back(plainTextType);
        planned.push_back(Entry{.kind = Kind::stored,
                                .clips = {clip.id},
                                .types = std::move(types),
                                .text = clip.previewText,
                                .isImage = detail != nullptr && clip.kind == ContentKind::image});
    }
    return planned;
}

std::shared_ptr<ui::DragContent> ClipDragPlan::content(const std::vector<Entry>& entries, const std::vector<ClipID>& clipIDs)
{
    auto content = std::make_shared<ui::DragContent>();
    const std::vector<const Entry*> texts = textEntries(entries);
    // Only a lone stored entry can offer several types. A lone shaped or merged entry takes the
    // other branch, where joining one text returns it unchanged.
    if (texts.size() == 1 && texts.front()->kind == Kind::stored) {
        for (const std::string& type : texts.front()->types) {
            if (type == plainTextType)
                content->setPublic(std::string(plainTextMIME), texts.front()->text);
            else if (const std::optional<std::string> mime = mimeType(type))
                content->setPublic(*mime, std::nullopt);
        }
    } else if (!texts.empty()) {
        content->setPublic(std::string(plainTextMIME), joinedTexts(texts));
    }
    std::vector<std::string> files;
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::file)
            files.push_back(entry.text);
    }
    if (!files.empty())
        content->setPublic(std::string(uriListMIME), X11SelectionTypes::joinURIList(files));
    // Built from all dragged ids, not from the entries, so the reference is complete even when the
    // plan is empty.
    const ClipDragReference reference{clipIDs};
    content->setPrivate(std::string(ClipDragReference::typeName), reference.encoded());
    content->setPrivate(std::string(ClipDragReference::idLinesTypeName), reference.idLines());
    return content;
}

std::string ClipDragPlan::imageName(std::int64_t milliseconds, std::string_view timeZone)
{
    // The British short time style is the 24-hour "09:41" whatever the user's locale.
    std::string time = formattedDate(milliseconds, DateTextStyle::none, DateTextStyle::short_, {"en_GB", timeZone});
    std::ranges::replace(time, ':', '.');
    return "Image " + formattedDate(milliseconds, "yyyy-MM-dd", {"en_GB", timeZone}) + " at " + time;
}

std::optional<std::string> ClipDragPlan::suggestedName(const std::vector<Entry>& entries, std::size_t draggedCount,
                                                       std::int64_t milliseconds, std::string_view timeZone)
{
    // Both counts are needed: dragging an image with a sensitive clip leaves one entry but a
    // draggedCount of two, and so gives no name.
    if (draggedCount != 1 || entries.size() != 1 || entries.front().kind != Kind::stored || !entries.front().isImage)
        return std::nullopt;
    return imageName(milliseconds, timeZone);
}

void ClipDragPlan::fill(ui::DragContent& content, std::vector<Entry>& entries, std::size_t index, const Loaded& loaded)
{
    // Throws std::out_of_range for an index outside the plan.
    Entry& entry = entries.at(index);
    const std::vector<const Entry*> texts = textEntries(entries);
    // Must match the choice made in content(): with several texts no other type was declared, so
    // loaded bytes of other types are ignored.
    const bool keepsTypes = texts.size() == 1;
    for (const auto& [type, bytes] : loaded) {
        // Without a loaded plain text the entry keeps its preview text.
        if (type == plainTextType)
            entry.text = bytes;
        else if (const std::optional<std::string> mime = mimeType(type); keepsTypes && mime && content.hasPublic(*mime))
            content.setPublic(*mime, bytes);
    }
    if (keepsTypes) {
        // A declared type the load did not bring stays empty rather than kept waiting for.
        for (const std::string& type : entry.types) {
            const std::optional<std::string> mime = mimeType(type);
            if (type != plainTextType && mime && content.isPending(*mime))
                content.setPublic(*mime, std::string());
        }
    }
    // Joined from all entries again, since one changed text alters the whole value. With previews
    // "a" and "b", loading "c" into the second gives "a" and "c" on two lines, and a later load of
    // the first keeps that "c".
    if (!texts.empty())
        content.setPublic(std::string(plainTextMIME), joinedTexts(texts));
}

} // namespace tavlo
