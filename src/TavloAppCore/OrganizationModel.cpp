// The model's state, its reload and the pinboard operations with their undo.
#include "TavloAppCore/OrganizationModel.h"

#include "TavloAppCore/UserFacingIssue.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>
#include <exception>

namespace tavlo {
namespace {

// Pinboard order: ascending sort order; equal ones keep their previous order, which after a reload
// is the store's (creation order).
std::vector<Pinboard> inPinboardOrder(std::vector<Pinboard> pinboards)
{
    std::stable_sort(pinboards.begin(), pinboards.end(),
                     [](const Pinboard& left, const Pinboard& right) { return left.sortOrder < right.sortOrder; });
    return pinboards;
}

// Keeps the order of the clips and any duplicates, one id for each summary.
std::vector<ClipID> idsOf(const std::vector<ClipSummary>& clips)
{
    std::vector<ClipID> ids;
    ids.reserve(clips.size());
    for (const ClipSummary& clip : clips)
        ids.push_back(clip.id);
    return ids;
}

// Saves a new pinboard and gives a manual one its first clips; whether both were done. The caller
// keeps the model alive across the awaits.
Task<bool> saveWithClips(OrganizationModel& model, Pinboard pinboard, std::vector<ClipID> clips)
{
    // The id and the kind are read before the pinboard is moved into the save, since the
    // moved-from object can't be relied on afterwards.
    const PinboardID id = pinboard.id;
    const bool isManual = !pinboard.rule;
    const ActionResult saved = co_await model.savePinboard(std::move(pinboard));
    if (!saved.isDone())
        co_return false;
    // A smart pinboard gets its clips from its rule, so clips handed in for one are dropped and
    // the answer is still true. An empty list skips the second write and the reload that comes
    // with it.
    if (isManual && !clips.empty()) {
        const ActionResult added = co_await model.addClips(std::move(clips), id, std::nullopt);
        if (!added.isDone())
            co_return false;
    }
    co_return true;
}

} // namespace

std::shared_ptr<OrganizationModel> OrganizationModel::make(std::shared_ptr<OrganizationStore> store, std::shared_ptr<const TimeSource> time,
                                                           std::vector<Pinboard> pinboards, std::vector<Tag> tags, MainExecutor& main,
                                                           Links links)
{
    // make_shared needs a public constructor; the Private tag, a type named only inside the class,
    // steers creation through the two factories, so a shared owner exists for shared_from_this in
    // the operations.
    return std::make_shared<OrganizationModel>(Private{}, std::move(store), std::move(time), inPinboardOrder(std::move(pinboards)),
                                               std::move(tags), main, std::move(links));
}

std::shared_ptr<OrganizationModel> OrganizationModel::preview(std::vector<Pinboard> pinboards, std::vector<Tag> tags, MainExecutor& main)
{
    return std::make_shared<OrganizationModel>(Private{}, nullptr, nullptr, std::move(pinboards), std::move(tags), main, Links{});
}

OrganizationModel::OrganizationModel(Private, std::shared_ptr<OrganizationStore> store, std::shared_ptr<const TimeSource> time,
                                     std::vector<Pinboard> pinboards, std::vector<Tag> tags, MainExecutor& main, Links links)
    : pinboards(std::move(pinboards)), tags(std::move(tags)), search(std::move(links.search)), store_(std::move(store)),
      time_(std::move(time)), main_(main)
{
    // Fills the snapshot before the factory hands out the model, so the first reader on another
    // thread finds the starting lists and not empty ones.
    writeSnapshot();
}

OrganizationModel::ResolverSnapshot OrganizationModel::resolverSnapshot() const
{
    return resolverSnapshot_.copy();
}

void OrganizationModel::writeSnapshot()
{
    // Both lists are copied before the lock is taken, so the lock is held just for the move into
    // place. This reads the observables, so it belongs on the main executor.
    ResolverSnapshot current{pinboards.get(), tags.get()};
    resolverSnapshot_.withLock([&current](ResolverSnapshot& snapshot) { snapshot = std::move(current); });
}

std::vector<Pinboard> OrganizationModel::manualPinboards() const
{
    std::vector<Pinboard> manual = pinboards.get();
    std::erase_if(manual, [](const Pinboard& pinboard) { return pinboard.rule.has_value(); });
    return manual;
}

std::vector<Pinboard> OrganizationModel::smartPinboards() const
{
    std::vector<Pinboard> smart = pinboards.get();
    std::erase_if(smart, [](const Pinboard& pinboard) { return !pinboard.rule.has_value(); });
    return smart;
}

Task<void> OrganizationModel::reload()
{
    // A member coroutine holds only a raw this, so self keeps the model alive until the body ends,
    // whatever the caller releases meanwhile. The hop on the next line comes before any state is
    // touched. The other operations open with the same pair.
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store_)
        co_return;
    // Three independent reads: a failure keeps the old value of that one and skips nothing else.
    std::optional<UserFacingIssue> failure;
    try {
        std::vector<Pinboard> loaded = co_await store_->pinboards();
        // Set only after the await has succeeded, so a throw leaves the old list alone. Observers
        // can see new pinboards beside old tags while the next read is pending; the resolver
        // snapshot waits for the end and changes once.
        pinboards.set(inPinboardOrder(std::move(loaded)));
    } catch (...) {
        keepFirstIssue(failure);
    }
    try {
        std::vector<Tag> loaded = co_await store_->tags();
        tags.set(std::move(loaded));
    } catch (...) {
        keepFirstIssue(failure);
    }
    try {
        std::unordered_map<TagID, std::int64_t> loaded = co_await store_->tagCounts();
        tagUsage.set(std::move(loaded));
    } catch (...) {
        keepFirstIssue(failure);
    }
    issue.set(std::move(failure));
    // Runs after failed reads too. If only the tags fail to load, the snapshot pairs the new
    // pinboards with the tags kept from before.
    writeSnapshot();
}

// Holds no owner of its own: the calling operation's self keeps the model alive while this awaits.
// A failed change returns before the reload, so the lists stay untouched.
Task<ActionResult> OrganizationModel::writeThrough(Task<void> change)
{
    try {
        co_await change;
    } catch (...) {
        co_return ActionResult::failed(UserFacingIssue::classify(std::current_exception()));
    }
    // The change is already stored at this point, so the answer is done even when the reload can't
    // read a list; that failure shows up in the issue observable instead.
    co_await reload();
    co_return ActionResult::done();
}

// Answers a copy, not a reference, because callers keep it across awaits during which a reload may
// replace the list.
std::optional<Pinboard> OrganizationModel::listedPinboard(const PinboardID& id) const
{
    const std::vector<Pinboard> listed = pinboards.get();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const Pinboard& each) { return each.id == id; });
    if (found == listed.end())
        return std::nullopt;
    return *found;
}

Timestamp OrganizationModel::now() const
{
    // A preview has no time source and falls back to the system clock.
    return time_ ? time_->now() : SystemTimeSource().now();
}

Pinboard OrganizationModel::newPinboard(std::string name) const
{
    const std::vector<Pinboard> listed = pinboards.get();
    double sortOrder = 1;
    if (!listed.empty()) {
        // Looks for the largest sort order instead of taking the last element, since a preview
        // keeps its pinboards in the order given. Orders 1, 4 and 2.5 give the new pinboard 5; an
        // empty list gives it 1.
        const auto last = std::max_element(listed.begin(), listed.end(),
                                           [](const Pinboard& left, const Pinboard& right) { return left.sortOrder < right.sortOrder; });
        sortOrder = last->sortOrder + 1;
    }
    // Starts manual, without color, symbol or rule; callers fill those in before saving.
    return Pinboard{
        PinboardID(UUIDv7::make(now())), std::move(name), std::nullopt, std::nullopt, sortOrder, std::nullopt, PinboardSort::manual};
}

// Replaces the pinboard with the same id or appends it, then sorts again, so a changed sort order
// also moves it. An appended pinboard lands after those with an equal order.
void OrganizationModel::upsertPinboard(Pinboard pinboard)
{
    std::vector<Pinboard> listed = pinboards.get();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const Pinboard& each) { return each.id == pinboard.id; });
    if (found != listed.end())
        *found = std::move(pinboard);
    else
        listed.push_back(std::move(pinboard));
    pinboards.set(inPinboardOrder(std::move(listed)));
}

// New and changed pinboards both come through here. The whole value is handed over, so a caller
// changing one field starts from a full copy of the listed pinboard.
Task<ActionResult> OrganizationModel::savePinboard(Pinboard pinboard)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store_) {
        upsertPinboard(std::move(pinboard));
        co_return ActionResult::done();
    }
    auto result = co_await writeThrough(store_->savePinboard(std::move(pinboard)));
    co_return result;
}

Task<ActionResult> OrganizationModel::setSort(PinboardSort sort, PinboardID pinboard)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    // Looked up after the hop, so the copy reflects the current list. A pinboard that is not
    // listed is answered with done and nothing is written.
    std::optional<Pinboard> listed = listedPinboard(pinboard);
    if (!listed)
        co_return ActionResult::done();
    listed->sort = sort;
    auto result = co_await savePinboard(std::move(*listed));
    co_return result;
}

Task<std::optional<PinboardID>> OrganizationModel::createPinboard(std::string name, std::optional<std::string> colorToken,
                                                                  std::optional<std::string> symbolName, std::optional<SmartRule> rule,
                                                                  std::vector<ClipID> clips)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    Pinboard created = newPinboard(std::move(name));
    created.colorToken = std::move(colorToken);
    created.symbolName = std::move(symbolName);
    created.rule = std::move(rule);
    const PinboardID id = created.id;
    if (!co_await saveWithClips(*this, std::move(created), std::move(clips)))
        co_return std::nullopt;
    co_return id;
}

Task<std::optional<PinboardID>> OrganizationModel::duplicatePinboard(PinboardID source, std::string name)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    // A copy taken before the awaits, so the name, color, rule and sort used below stay consistent
    // even if the source changes or goes away meanwhile.
    const std::optional<Pinboard> original = listedPinboard(source);
    if (!original)
        co_return std::nullopt;
    const bool isManual = !original->rule;
    std::vector<ClipID> clips;
    if (isManual) {
        const std::vector<ClipSummary> members = co_await fetchClips(SearchScope::pinboard(source));
        clips = idsOf(members);
    }
    // Built after the clips are fetched, so its place at the end is worked out from the list as it
    // stands now and not from before the await.
    Pinboard copy = newPinboard(std::move(name));
    copy.colorToken = original->colorToken;
    copy.symbolName = original->symbolName;
    copy.rule = original->rule;
    const PinboardID id = copy.id;
    if (!co_await saveWithClips(*this, std::move(copy), std::move(clips)))
        co_return std::nullopt;
    // newPinboard already sets manual, so only another sort needs this extra write. It must follow
    // the save: setSort finds the copy in the list, which the save's reload refreshes.
    if (original->sort != PinboardSort::manual) {
        // The copy exists with its clips; a failed sort leaves it in manual order.
        [[maybe_unused]] const ActionResult sorted = co_await setSort(original->sort, id);
    }
    co_return id;
}

Task<std::optional<PinboardID>> OrganizationModel::convertToSmartPinboard(PinboardID source, std::string name)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    const std::optional<Pinboard> original = listedPinboard(source);
    if (!original)
        co_return std::nullopt;
    // The source may itself be manual or smart, as the rule only refers to it by id. Its sort is
    // not carried over; the new pinboard starts as manual.
    Pinboard smart = newPinboard(std::move(name));
    smart.colorToken = original->colorToken;
    smart.symbolName = original->symbolName;
    // The rule keeps its two levels, as the rule editor builds and expects it.
    smart.rule = SmartRule::all({SmartRule::pinboard(source)});
    const PinboardID id = smart.id;
    const ActionResult saved = co_await savePinboard(std::move(smart));
    if (!saved.isDone())
        co_return std::nullopt;
    co_return id;
}

Task<ActionResult> OrganizationModel::deletePinboard(PinboardID pinboard)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    const std::optional<Pinboard> listed = listedPinboard(pinboard);
    if (!store_) {
        if (listed) {
            // The clip list is empty because a preview keeps no memberships to restore.
            recentlyDeleted.set(DeletedPinboard{*listed, {}});
            std::vector<Pinboard> remaining = pinboards.get();
            std::erase_if(remaining, [&](const Pinboard& each) { return each.id == pinboard; });
            pinboards.set(std::move(remaining));
        }
        co_return ActionResult::done();
    }
    // A pinboard that is not listed is still passed to the store for deletion, but gets no undo
    // record, and an earlier record stays in place.
    if (listed) {
        std::vector<ClipID> clips;
        if (!listed->rule) {
            // The members are read before the deletion, while the pinboard can still be searched.
            // A smart pinboard needs none: its rule is part of the record and selects them again.
            const std::vector<ClipSummary> members = co_await fetchClips(SearchScope::pinboard(pinboard));
            clips = idsOf(members);
        }
        recentlyDeleted.set(DeletedPinboard{*listed, std::move(clips)});
    }
    auto result = co_await writeThrough(store_->deletePinboard(pinboard));
    co_return result;
}

Task<ActionResult> OrganizationModel::restoreDeletedPinboard()
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    const std::optional<DeletedPinboard> record = recentlyDeleted.get();
    if (!record)
        co_return ActionResult::done();
    // Cleared before the first store await, so a second undo started while this one is running
    // finds no record and does not restore twice.
    recentlyDeleted.set(std::nullopt);
    if (!store_) {
        // The recorded sort order puts it back where it was: with 1, 2 and 3, deleting the second
        // and undoing lists it between the others again.
        upsertPinboard(record->board);
        co_return ActionResult::done();
    }
    // Straight to the store: one reload once the board and its clips are back, none in between.
    try {
        // The board goes first, so that it exists when its clips are added under its id.
        co_await store_->savePinboard(record->board);
        if (!record->clips.empty())
            co_await store_->addClips(record->clips, record->board.id, std::nullopt);
    } catch (...) {
        co_return ActionResult::failed(UserFacingIssue::classify(std::current_exception()));
    }
    co_await reload();
    co_return ActionResult::done();
}

Task<ActionResult> OrganizationModel::mergeTag(TagID source, TagID target)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    if (!store_) {
        // Without a store there are no memberships to hand over, so merging comes down to dropping
        // the source; the target is not looked at.
        std::vector<Tag> remaining = tags.get();
        std::erase_if(remaining, [&](const Tag& each) { return each.id == source; });
        tags.set(std::move(remaining));
        co_return ActionResult::done();
    }
    auto result = co_await writeThrough(store_->mergeTag(source, target));
    co_return result;
}

Task<ActionResult> OrganizationModel::setSortOrder(PinboardID pinboard, std::int64_t index)
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    std::optional<Pinboard> moved = listedPinboard(pinboard);
    if (!moved)
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    std::vector<Pinboard> others = pinboards.get();
    // The moved pinboard is taken out first, so the index counts places in the finished list. With
    // A to D at 1 to 4, moving A to index 2 leaves B, C, D; A goes between 3 and 4, gets 3.5, and
    // the list reads B, C, A, D.
    std::erase_if(others, [&](const Pinboard& each) { return each.id == pinboard; });
    const auto count = static_cast<std::int64_t>(others.size());
    // A negative index means the front and one past the end means the back. In the same example
    // index 9 gives slot 3 and order 4 + 1 = 5, while index -1 gives slot 0 and 2 - 1 = 1. Orders
    // can therefore reach zero or below.
    const std::int64_t target = std::max<std::int64_t>(index, 0);
    const std::int64_t slot = std::min(target, count);
    // Between the future neighbours; the other pinboards keep their sort orders.
    if (slot > 0 && target >= count)
        moved->sortOrder = others[static_cast<std::size_t>(slot - 1)].sortOrder + 1;
    else if (slot > 0)
        moved->sortOrder = (others[static_cast<std::size_t>(slot - 1)].sortOrder + others[static_cast<std::size_t>(slot)].sortOrder) * 0.5;
    else if (count == 0)
        moved->sortOrder = 1;
    else
        moved->sortOrder = others.front().sortOrder - 1;
    auto result = co_await savePinboard(std::move(*moved));
    co_return result;
}

} // namespace tavlo
