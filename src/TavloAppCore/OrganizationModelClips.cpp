// The organization model's clip queries and counts, memberships and tags.
#include "TavloAppCore/OrganizationModel.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Text/Folding.h"
#include "Platform/Text/Trimming.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>

namespace tavlo {
namespace {

bool sameIgnoringCase(std::string_view left, std::string_view right)
{
    // Both names go through the same folding, so "Work" and "WORK" compare equal whichever side is
    // the stored one.
    const FoldingOptions caseOnly{.caseInsensitive = true};
    return folded(left, caseOnly) == folded(right, caseOnly);
}

// The name typed for a tag: spaces and tabs trimmed (line breaks are kept), then "#" at both ends.
std::string_view tagName(std::string_view typed)
{
    // The result is a view into the typed text, which must outlive it. For " ##work# " the trim
    // leaves "##work#", the prefix step "work#" and the suffix step "work". A "#" inside the name
    // stays.
    std::string_view name = trimmed(typed, isSpaceOrTab);
    // Finding nothing means the text is empty or all "#". Leaving then also ensures that the
    // search from the back below finds a character.
    const std::size_t first = name.find_first_not_of('#');
    if (first == std::string_view::npos)
        return {};
    name.remove_prefix(first);
    name.remove_suffix(name.size() - 1 - name.find_last_not_of('#'));
    return name;
}

} // namespace

Task<std::vector<ClipSummary>> OrganizationModel::fetchClips(SearchScope scope)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    std::vector<ClipSummary> clips;
    if (!search)
        co_return clips;
    // The search link is a public member that can be replaced during an await; this copy keeps it
    // alive and takes all pages from the same search.
    const std::shared_ptr<ClipSearching> searching = search;
    // One query serves the whole loop and only its cursor changes, so scope, order and page size
    // stay the same from page to page.
    SearchQuery query{"", {}, scope, fetchPageSize, std::nullopt, SearchSort::recency, std::nullopt};
    // Page after page while a next cursor comes back, even after an empty page; a failed page ends
    // the list with what was gathered.
    for (;;) {
        // Declared outside the try so that the page outlives it; past the catch it always holds a
        // value.
        std::optional<SearchPage> page;
        try {
            page = co_await searching->search(query);
        } catch (...) {
            ignoringFailure("the list shows the clips gathered so far", std::current_exception());
            co_return clips;
        }
        // The page is local to this round, so its summaries are moved out instead of copied.
        clips.insert(clips.end(), std::make_move_iterator(page->items.begin()), std::make_move_iterator(page->items.end()));
        if (!page->next)
            co_return clips;
        // Continues where the last page stopped. With full pages, 1200 clips take three rounds:
        // 500, 500 and 200.
        query.cursor = std::move(page->next);
    }
}

Task<std::vector<ClipSummary>> OrganizationModel::pinboardClips(PinboardID pinboard)
{
    // Needs neither self nor a hop of its own: fetchClips does both, and no member is used after
    // the await.
    auto result = co_await fetchClips(SearchScope::pinboard(pinboard));
    co_return result;
}

Task<std::optional<std::int64_t>> OrganizationModel::countClips(PinboardID pinboard)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!search)
        co_return std::nullopt;
    try {
        const std::int64_t count = co_await search->countMatching(pinboard);
        co_return count;
    } catch (...) {
        ignoringFailure("a count that cannot be taken is not shown", std::current_exception());
        co_return std::nullopt;
    }
}

Task<std::optional<std::int64_t>> OrganizationModel::countRuleMatches(SmartRule rule)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!search)
        co_return std::nullopt;
    try {
        // The search's answer is itself optional, so it can report an unknown count without
        // throwing; that passes through unchanged.
        const std::optional<std::int64_t> count = co_await search->countMatchingRule(std::move(rule));
        co_return count;
    } catch (...) {
        ignoringFailure("a count that cannot be taken is not shown", std::current_exception());
        co_return std::nullopt;
    }
}

Task<ActionResult> OrganizationModel::addClips(std::vector<ClipID> clips, PinboardID pinboard, std::optional<std::int64_t> position)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store_)
        co_return ActionResult::done();
    // The reload that follows refreshes the lists and tag counts but not countsRevision, which
    // this model leaves to its owner.
    auto result = co_await writeThrough(store_->addClips(std::move(clips), pinboard, position));
    co_return result;
}

Task<ActionResult> OrganizationModel::removeClips(std::vector<ClipID> clips, PinboardID pinboard)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store_)
        co_return ActionResult::done();
    auto result = co_await writeThrough(store_->removeClips(std::move(clips), pinboard));
    co_return result;
}

Task<ActionResult> OrganizationModel::moveClip(ClipID clip, PinboardID pinboard, std::int64_t position)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store_)
        co_return ActionResult::done();
    // The position goes to the store as given; unlike setSortOrder, no clamping happens here.
    auto result = co_await writeThrough(store_->moveClip(clip, pinboard, position));
    co_return result;
}

Task<std::optional<Tag>> OrganizationModel::createTag(std::string typed)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    // A view into the typed parameter, which lives in the coroutine frame, so it stays valid
    // across the awaits. Trimming comes before the "#" is removed, so "# work" becomes " work" and
    // is refused for its space.
    const std::string_view name = tagName(typed);
    // One word: the query language separates tags by spaces. Other white space, such as a tab, is
    // the user's to keep.
    if (name.empty() || name.find(' ') != std::string_view::npos)
        co_return std::nullopt;
    const std::vector<Tag> listed = tags.get();
    // A match returns the stored tag with its own spelling and writes nothing: typing "#WORK" when
    // "work" is listed gives back "work".
    const auto existing = std::find_if(listed.begin(), listed.end(), [&](const Tag& each) { return sameIgnoringCase(each.name, name); });
    if (existing != listed.end())
        co_return *existing;
    Tag created{TagID(UUIDv7::make(now())), std::string(name), std::nullopt};
    // Saved as a copy, because the tag is returned after the save.
    const ActionResult saved = co_await saveTag(created);
    if (!saved.isDone())
        co_return std::nullopt;
    co_return created;
}

Task<ActionResult> OrganizationModel::saveTag(Tag tag)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    // The preview replaces by id or appends at the end without sorting by name; with a store, the
    // reload brings the store's order. Neither path checks for another tag of the same name, which
    // createTag does beforehand.
    if (!store_) {
        std::vector<Tag> listed = tags.get();
        const auto found = std::find_if(listed.begin(), listed.end(), [&](const Tag& each) { return each.id == tag.id; });
        if (found != listed.end())
            *found = std::move(tag);
        else
            listed.push_back(std::move(tag));
        tags.set(std::move(listed));
        co_return ActionResult::done();
    }
    auto result = co_await writeThrough(store_->saveTag(std::move(tag)));
    co_return result;
}

Task<ActionResult> OrganizationModel::deleteTag(TagID tag)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store_) {
        std::vector<Tag> remaining = tags.get();
        // An id that is not listed removes nothing and is still answered with done.
        std::erase_if(remaining, [&](const Tag& each) { return each.id == tag; });
        tags.set(std::move(remaining));
        co_return ActionResult::done();
    }
    auto result = co_await writeThrough(store_->deleteTag(tag));
    co_return result;
}

} // namespace tavlo
