// The Add to Pinboard and Tags overlays: their rows, marked from the loaded details of the
// selected clips, and running a row, which adds the selection to its pinboard, tag or the Pinned
// state, takes it out, or creates the pinboard or tag first.
//
// Tags are written as a whole list per clip, so a tag row never hands one list to every selected
// clip: each clip keeps its own tags with only the row's tag added or removed, and a clip whose
// detail is not loaded yet is loaded first (one that cannot be read is left alone).
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Organization/MembershipRow.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloSupport/SearchText.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace tavlo {
namespace {

// Cuts whitespace off both ends and keeps what lies between, so "  Work notes " becomes "Work
// notes". Text of whitespace alone gives an empty string, which newName takes as nothing to
// create.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\n\r\v\f");
    // With no visible character, first is npos, and substr would throw std::out_of_range on it.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\n\r\v\f") - first + 1);
}

// A plain substring test, so both sides must have gone through SearchText::normalized first. An
// empty filter lets every name through.
bool passes(const std::string& normalizedName, const std::string& filter)
{
    return filter.empty() || normalizedName.find(filter) != std::string::npos;
}

// The name a create row would make, when no existing name is the same once normalized.
std::optional<std::string> newName(const std::string& typed, const std::vector<std::string>& existing)
{
    // The name returned keeps the typed spelling without its outer whitespace; only the comparison
    // uses the normalized form, so existing must hold normalized names.
    std::string name = trimmed(typed);
    if (name.empty() || std::ranges::find(existing, SearchText::normalized(name)) != existing.end())
        return std::nullopt;
    return name;
}

// Keeps the order of the detail's tags. retag compares these lists element by element, so order
// decides which clips share a write.
std::vector<TagID> tagIDs(const ClipDetail& detail)
{
    std::vector<TagID> ids;
    for (const Tag& tag : detail.tags)
        ids.push_back(tag.id);
    return ids;
}

} // namespace

// Builds the rows of the overlay that is open: the tags branch returns early, anything else gets
// Pinned and the pinboards. Marks come from details already loaded, so a selected clip without one
// adds no tag or pinboard mark until loadSelectionDetails has brought it in.
std::vector<MembershipRow> PanelController::membershipRows(const Locale& language) const
{
    const PanelModel& panel = *app->panel;
    const OrganizationModel& organization = *app->organization;
    const std::string typed = overlayFilter.get();
    // Rows match the filter as typed; a leading space matches no name that lacks one.
    const std::string filter = SearchText::normalized(typed);
    const std::vector<ClipID> selection = panel.orderedSelection();
    // Holding the shared pointers keeps these details alive while the rows are built.
    std::vector<std::shared_ptr<const ClipDetail>> loaded;
    for (const ClipID& clip : selection)
        if (std::shared_ptr<const ClipDetail> detail = details.find(clip))
            loaded.push_back(std::move(detail));
    std::vector<MembershipRow> rows;

    if (panel.overlay.get() == PanelOverlay::of(PanelOverlay::Case::tags)) {
        // A union over the selection: if one of three clips carries a tag, its row is marked, and
        // running that row removes the tag from all three.
        std::unordered_set<TagID> members;
        for (const auto& detail : loaded)
            for (const Tag& tag : detail->tags)
                members.insert(tag.id);
        // Each name normalized once: the filter and the create row both compare them.
        const std::vector<std::string>& names = organization.tags.read([&](const std::vector<Tag>& tags)
                                                                           -> const std::vector<std::string>& {
            // The normalized names must match tags in order and length, because the loop below
            // pairs them by index. The lambda's explicit reference return type hands this list out
            // without copying it.
            const std::vector<std::string>& normalized = tagNames_.of(tags);
            for (std::size_t index = 0; index < tags.size(); ++index) {
                const Tag& tag = tags[index];
                if (passes(normalized[index], filter))
                    rows.push_back({"tag-" + tag.id.uuid().uuidString(), "#" + tag.name, std::nullopt, members.contains(tag.id), tag.id});
            }
            return normalized;
        });
        // Compares against all tag names, not only those that passed the filter.
        if (std::optional<std::string> name = newName(typed, names))
            rows.push_back({"newTag", PanelUIStrings::tagsCreate(*name, language), std::nullopt, false, MembershipRow::CreateTag{*name}});
        return rows;
    }

    const std::string pinnedTitle = PanelUIStrings::scopePinned(language);
    // The filter is matched against the title in the given language, so what finds this row
    // changes with the language.
    if (passes(SearchText::normalized(pinnedTitle), filter)) {
        // Unlike tags and pinboards, Pinned is marked only when every selected clip found in the
        // results is pinned. With one of two pinned, all ends false, the row is unmarked, and
        // running it pins both. any is needed because all stays true when no selected clip is in
        // the results.
        const auto [inResults, allPinned] = panel.results.read([&](const std::vector<ClipSummary>& results) {
            bool any = false;
            bool all = true;
            for (const ClipSummary& result : results) {
                if (std::ranges::find(selection, result.id) == selection.end())
                    continue;
                any = true;
                all = all && result.isPinned;
            }
            return std::pair(any, all);
        });
        rows.push_back({"pinned", pinnedTitle, std::nullopt, inResults && allPinned, MembershipRow::Pinned{}});
    }
    std::unordered_set<PinboardID> members;
    for (const auto& detail : loaded)
        members.insert(detail->pinboards.begin(), detail->pinboards.end());
    const std::vector<std::string>& names =
        organization.pinboards.read([&](const std::vector<Pinboard>& boards) -> const std::vector<std::string>& {
            const std::vector<std::string>& normalized = boardNames_.of(boards);
            for (std::size_t index = 0; index < boards.size(); ++index) {
                const Pinboard& board = boards[index];
                // Smart pinboards are no rows, but their names are taken.
                if (!board.rule && passes(normalized[index], filter))
                    rows.push_back({"board-" + board.id.uuid().uuidString(), board.name, PinboardMark::paletteIndex(board),
                                    members.contains(board.id), board.id});
            }
            return normalized;
        });
    if (std::optional<std::string> name = newName(typed, names))
        rows.push_back({"newBoard", PanelUIStrings::boardsCreate(*name, language), std::nullopt, false, MembershipRow::CreateBoard{*name}});
    return rows;
}

// Loads one clip at a time from the selection as it stood at the start. The strong pointer lasts
// for one turn of the loop, so the controller is held during a load but can go away between two.
Task<void> PanelController::loadSelectionDetails()
{
    const std::weak_ptr<PanelController> weak = weak_from_this();
    for (const ClipID& clip : app->panel->orderedSelection()) {
        if (co_await isCancelled())
            co_return;
        const std::shared_ptr<PanelController> self = weak.lock();
        if (!self)
            co_return;
        co_await self->loadDetail(clip);
    }
}

// row.isMember decides the direction for the whole selection: a marked row takes out, an unmarked
// one adds. Creation rows ignore it.
void PanelController::runMembershipRow(const MembershipRow& row, bool keepsOpen)
{
    const std::vector<ClipID> selection = app->panel->orderedSelection();
    std::visit(
        [&]<typename Target>(const Target& target) {
            // The branch is picked at compile time from the target's type. CreateTag lands in the
            // final else, so a new kind of target needs its own branch before that.
            if constexpr (std::is_same_v<Target, PinboardID>) {
                if (row.isMember)
                    runClipAction(ClipAction{ClipAction::RemoveFromPinboard{target}}, selection);
                else
                    runClipAction(ClipAction{ClipAction::AddToPinboard{target}}, selection);
                // Loaded details are changed here too, so the next membershipRows shows the new
                // mark without a reload. The append does not check for duplicates; it relies on an
                // unmarked row meaning that no loaded clip held the pinboard when the rows were
                // built.
                for (const ClipID& clip : selection) {
                    details.change(clip, [&](ClipDetail& detail) {
                        if (row.isMember)
                            std::erase(detail.pinboards, target);
                        else
                            detail.pinboards.push_back(target);
                        return true;
                    });
                }
            } else if constexpr (std::is_same_v<Target, TagID>) {
                detach(retag(weak_from_this(), selection, target, row.isMember, true));
            } else if constexpr (std::is_same_v<Target, MembershipRow::Pinned>) {
                // No detail is touched, since the Pinned mark is read from the results.
                runClipAction(ClipAction::simple(row.isMember ? ClipAction::Simple::unpin : ClipAction::Simple::pin), selection);
            } else if constexpr (std::is_same_v<Target, MembershipRow::CreateBoard>) {
                detach(createBoard(app->organization, target.name, selection));
            } else {
                detach(createTagThenRetag(weak_from_this(), target.name, selection));
            }
        },
        row.target);
    // Closing does not wait for the detached tasks; they hold their own copy of the selection.
    if (!keepsOpen)
        closeOverlay();
}

// Parameters are taken by value because the caller detaches the task: the coroutine then owns the
// model pointer, name and clips across the wait.
Task<void> PanelController::createBoard(std::shared_ptr<OrganizationModel> organization, std::string name, std::vector<ClipID> clips)
{
    co_await organization->createPinboard(std::move(name), std::nullopt, std::nullopt, std::nullopt, std::move(clips));
}

Task<void> PanelController::createTagThenRetag(std::weak_ptr<PanelController> weak, std::string name, std::vector<ClipID> clips)
{
    // The controller is locked just long enough to fetch the model, so waiting for the new tag
    // does not keep it alive.
    std::shared_ptr<OrganizationModel> organization;
    if (const std::shared_ptr<PanelController> self = weak.lock())
        organization = self->app->organization;
    else
        co_return;
    const std::optional<Tag> tag = co_await organization->createTag(std::move(name));
    if (!tag)
        co_return;
    // The flags mean add, and leave the loaded details unmarked.
    co_await retag(std::move(weak), std::move(clips), tag->id, false, false);
}

// Runs in three steps: mark the details already loaded, load the rest, then write one list per
// group of clips. It stops without writing if the controller goes away before the last step.
Task<void> PanelController::retag(std::weak_ptr<PanelController> weak, std::vector<ClipID> clips, TagID tag, bool remove, bool marksDetails)
{
    if (const std::shared_ptr<PanelController> self = weak.lock()) {
        if (marksDetails)
            self->changeLoadedTags(clips, tag, remove);
    } else {
        co_return;
    }
    // Each clip's own list is the base, so every clip's detail is needed before any list is sent.
    for (const ClipID& clip : clips) {
        const std::shared_ptr<PanelController> self = weak.lock();
        if (!self)
            co_return;
        co_await self->loadDetail(clip);
    }
    const std::shared_ptr<PanelController> self = weak.lock();
    if (!self)
        co_return;
    // A detail loaded just now does not show the change yet.
    if (marksDetails)
        self->changeLoadedTags(clips, tag, remove);
    // One write per list, so one undo step for the clips that end alike.
    std::vector<std::pair<std::vector<TagID>, std::vector<ClipID>>> groups;
    // Adding T to clips tagged [A], [A, T], [T, A] and [B] gives [A, T] three times and [B, T]
    // once, so two writes cover four clips.
    for (const ClipID& clip : clips) {
        const std::shared_ptr<const ClipDetail> detail = self->details.find(clip);
        if (!detail)
            continue;
        std::vector<TagID> tags = tagIDs(*detail);
        // Erasing before appending gives the same list whether or not the detail already shows the
        // change; otherwise a marked detail would send the tag twice.
        std::erase(tags, tag);
        if (!remove)
            tags.push_back(tag);
        const auto group = std::ranges::find(groups, tags, &std::pair<std::vector<TagID>, std::vector<ClipID>>::first);
        if (group == groups.end())
            groups.emplace_back(std::move(tags), std::vector<ClipID>{clip});
        else
            group->second.push_back(clip);
    }
    const std::shared_ptr<PanelModel> panel = self->app->panel;
    // Writes run one after another, each awaited before the next starts.
    for (auto& [tags, group] : groups) {
        ClipAction action{ClipAction::SetTags{std::move(tags)}};
        co_await panel->perform(std::move(action), std::move(group));
    }
}

// Safe to repeat on the same clips: a tag is added only where missing and removed only where
// present, which lets retag call it before and after loading.
void PanelController::changeLoadedTags(const std::vector<ClipID>& clips, const TagID& tag, bool remove)
{
    const std::optional<Tag> named = app->organization->tags.read([&](const std::vector<Tag>& tags) -> std::optional<Tag> {
        const auto found = std::ranges::find(tags, tag, &Tag::id);
        return found == tags.end() ? std::nullopt : std::optional<Tag>(*found);
    });
    for (const ClipID& clip : clips) {
        details.change(clip, [&](ClipDetail& detail) {
            std::vector<Tag>& own = detail.tags;
            const bool carries = std::ranges::find(own, tag, &Tag::id) != own.end();
            if (remove && carries) {
                std::erase_if(own, [&](const Tag& each) { return each.id == tag; });
                return true;
            }
            if (!remove && !carries) {
                // A tag missing from the organization's list still goes in, with an empty name.
                // Its id is enough for the row marks and for tagIDs.
                own.push_back(named ? *named : Tag{tag, {}, std::nullopt});
                return true;
            }
            return false;
        });
    }
}

} // namespace tavlo
