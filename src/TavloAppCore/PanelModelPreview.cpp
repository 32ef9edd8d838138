// A design-time panel model: with sample data in place of services, opening, searching and acting
// run against that data in memory, so a view preview can be opened, searched and acted on.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/PanelModelShapes.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloSupport/SearchText.h"

#include <algorithm>

namespace tavlo {

namespace {

bool containsNormalized(const std::optional<std::string>& text, const std::string& needle)
{
    return SearchText::normalized(text.value_or("")).find(needle) != std::string::npos;
}

std::vector<ClipID>* membersOf(PreviewData& data, const PinboardID& board)
{
    const auto entry = std::ranges::find_if(data.membership, [&](const auto& each) { return each.first == board; });
    return entry == data.membership.end() ? nullptr : &entry->second;
}

bool passesScope(const PreviewData& data, const SearchScope& scope, const ClipSummary& clip)
{
    switch (scope.scopeCase()) {
    case SearchScope::Case::history:
        return true;
    case SearchScope::Case::pinned:
        return clip.isPinned;
    case SearchScope::Case::pinboard:
        break;
    }
    const auto entry = std::ranges::find_if(data.membership, [&](const auto& each) { return each.first == scope.pinboardID(); });
    return entry != data.membership.end() && std::ranges::find(entry->second, clip.id) != entry->second.end();
}

// Applies the change to every sample clip the action names.
template <typename Change> void changeClips(PreviewData& data, const std::vector<ClipID>& ids, Change change)
{
    for (ClipSummary& clip : data.clips) {
        if (std::ranges::find(ids, clip.id) != ids.end())
            change(clip);
    }
}

} // namespace

void PanelModel::openPreviewData(PanelOpenSource source)
{
    if (!previewData)
        return;
    phase.set(Phase::visible);
    openSource_ = source;
    pasteTarget.set(previewData->pasteTarget);
    if (const auto* board = std::get_if<PanelOpenSource::Pinboard>(&source.source))
        setScope(SearchScope::pinboard(board->board));
    else if (const auto* link = std::get_if<PanelOpenSource::URLScheme>(&source.source); link && link->query)
        setQueryText(*link->query);
}

void PanelModel::searchPreviewData()
{
    if (!previewData)
        return;
    const std::string text = queryText.get();
    const ParsedQuery parsed = services_.parser.parse(text, scope.get());
    tokens.set(parsed.tokens);

    if (panelScope.get().scopeCase() == PanelScope::Case::snippets || text.starts_with(";")) {
        const std::string wanted = SearchText::normalized(trimmed(text, [](char32_t c) { return c == U';' || c == U' '; }));
        std::vector<Snippet> kept;
        for (const Snippet& snippet : previewData->snippets) {
            if (wanted.empty() || containsNormalized(snippet.title, wanted) || containsNormalized(snippet.abbreviation, wanted))
                kept.push_back(snippet);
        }
        snippetResults.set(std::move(kept));
        results.set({});
        setFocused(std::nullopt);
        return;
    }

    snippetResults.set({});
    const std::string needle = SearchText::normalized(parsed.query.text);
    std::vector<ClipSummary> kept;
    for (const ClipSummary& clip : previewData->clips) {
        if (passesScope(*previewData, scope.get(), clip)
            && (needle.empty() || containsNormalized(clip.title, needle) || containsNormalized(clip.previewText, needle)))
            kept.push_back(clip);
    }
    results.set(std::move(kept));
    const std::optional<ClipID> current = focused.get();
    if (!current || !indexOfResult(*current))
        setFocused(results.get().empty() ? std::nullopt : std::optional(results.get().front().id));
    shapes_->focusChanged();
}

ActionResult PanelModel::performPreviewData(ClipAction action, std::vector<ClipID> ids)
{
    if (!previewData)
        return ActionResult::done();
    PreviewData data = *previewData;
    ActionResult result = ActionResult::done();
    using Simple = ClipAction::Simple;
    if (const auto* paste = std::get_if<ClipAction::Paste>(&action.action)) {
        (void)paste;
        result = ActionResult::pasted(data.pasteOutcome);
    } else if (const auto* add = std::get_if<ClipAction::AddToPinboard>(&action.action)) {
        if (std::vector<ClipID>* members = membersOf(data, add->board))
            members->insert(members->end(), ids.begin(), ids.end());
        else
            data.membership.emplace_back(add->board, ids);
    } else if (const auto* remove = std::get_if<ClipAction::RemoveFromPinboard>(&action.action)) {
        if (std::vector<ClipID>* members = membersOf(data, remove->board))
            std::erase_if(*members, [&](const ClipID& clip) { return std::ranges::find(ids, clip) != ids.end(); });
    } else if (const auto* rename = std::get_if<ClipAction::Rename>(&action.action)) {
        changeClips(data, ids, [&](ClipSummary& clip) { clip.title = rename->title; });
    } else if (const auto* simple = std::get_if<Simple>(&action.action)) {
        switch (*simple) {
        case Simple::pastePlain:
        case Simple::copyOnly:
            result = ActionResult::pasted(data.pasteOutcome);
            break;
        case Simple::delete_:
            std::erase_if(data.clips, [&](const ClipSummary& clip) { return std::ranges::find(ids, clip.id) != ids.end(); });
            break;
        case Simple::pin:
        case Simple::unpin:
            changeClips(data, ids, [&](ClipSummary& clip) { clip.isPinned = *simple == Simple::pin; });
            break;
        case Simple::lock:
        case Simple::unlock:
            changeClips(data, ids, [&](ClipSummary& clip) { clip.isLocked = *simple == Simple::lock; });
            break;
        case Simple::revertEdit:
            changeClips(data, ids, [](ClipSummary& clip) { clip.isEdited = false; });
            break;
        case Simple::quickLook:
            if (!ids.empty())
                openLift(PanelLift{PanelLift::Case::preview, ids.front()});
            break;
        default:
            break;
        }
    }
    *previewData = std::move(data);
    searchPreviewData();
    return result;
}

std::optional<std::string> PanelModel::previewShapeText(const ClipID& clip, PasteShape shape) const
{
    if (!previewData)
        return std::nullopt;
    const auto sample = std::ranges::find_if(previewData->clips, [&](const ClipSummary& each) { return each.id == clip; });
    if (sample == previewData->clips.end())
        return std::nullopt;
    switch (shape) {
    case PasteShape::codeBlock:
        return "```\n" + sample->previewText + "\n```";
    case PasteShape::quote:
        return "> " + sample->previewText;
    default:
        return sample->previewText;
    }
}

} // namespace tavlo
