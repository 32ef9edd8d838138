// Each clip's detail sits in a slot of its own with its observers; a slot neither observed nor
// holding a detail is removed at once. The idle list orders the slots that hold a detail nobody
// observes, oldest first; trimming it to the limit drops their details, passing over (and moving
// to the back) those the controller still holds.
#include "TavloPanelUI/LoadedDetails.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace tavlo {

using Observers = std::map<std::uint64_t, std::shared_ptr<LoadedDetails::Observer>>;

// Held by a shared pointer so that entries and subscriptions can refer to it weakly: once the
// owner is gone they find nothing to lock and do nothing. Between calls, a slot's `idlePlace` is
// set exactly when its clip is in `idle`.
struct LoadedDetails::Store {
    struct Slot {
        std::unique_ptr<Entry> entry;
        std::shared_ptr<const ClipDetail> detail;
        Observers observers;
        // The slot's own position in `idle`, so leaving the list takes no search; list iterators
        // stay valid while other elements come and go.
        std::optional<std::list<ClipID>::iterator> idlePlace;
    };

    Store(HeldCheck held, std::size_t limit) : isHeld(std::move(held)), idleLimit(limit) { }

    // `self` must be the shared pointer to this same Store, since a new entry takes its weak
    // reference from it. An existing slot keeps its entry, detail and observers.
    Slot& slotOf(const std::shared_ptr<Store>& self, const ClipID& clip)
    {
        auto [found, added] = slots.try_emplace(clip);
        if (added)
            found->second.entry.reset(new Entry(self, clip));
        return found->second;
    }

    // Puts the slot where its state says: at the back of the idle list when it holds a detail
    // nobody observes, out of it otherwise, gone when it holds nothing and nobody observes it.
    void settle(const ClipID& clip)
    {
        // The slot may be gone already: an observer told by `store` can call `clear` before this
        // runs.
        const auto found = slots.find(clip);
        if (found == slots.end())
            return;
        Slot& slot = found->second;
        // Unlinked first in every case, so a detail stored again while idle moves to the back and
        // counts as the most recent.
        if (slot.idlePlace) {
            idle.erase(*slot.idlePlace);
            slot.idlePlace.reset();
        }
        if (!slot.observers.empty())
            return;
        if (!slot.detail) {
            slots.erase(found);
            return;
        }
        idle.push_back(clip);
        slot.idlePlace = std::prev(idle.end());
        trim();
    }

    // Looks at each idle clip at most once, so it ends even when all are held, and the list may
    // then stay over the limit. With a limit of 2 and A, B, C idle, only A held: A moves to the
    // back, B is dropped, C and A remain.
    void trim()
    {
        for (std::size_t passes = idle.size(); idle.size() > idleLimit && passes > 0; --passes) {
            const ClipID clip = idle.front();
            idle.pop_front();
            const auto found = slots.find(clip);
            if (isHeld && isHeld(clip)) {
                idle.push_back(clip);
                found->second.idlePlace = std::prev(idle.end());
                continue;
            }
            slots.erase(found);
        }
    }

    // Tells the slot's observers and the whole's, from copies: an observer may end its own
    // subscription or another's while it is told.
    void notify(const Slot& slot) const
    {
        // Sharing the functions keeps each alive until its turn, so one whose subscription ends
        // during the loop is still told this time.
        std::vector<std::shared_ptr<Observer>> told;
        for (const Observers* group : {&slot.observers, &observers})
            for (const auto& [key, observer] : *group)
                told.push_back(observer);
        for (const auto& observer : told)
            (*observer)();
    }

    HeldCheck isHeld;
    std::size_t idleLimit;
    std::unordered_map<ClipID, Slot> slots;
    Observers observers;
    std::list<ClipID> idle;
    // One counter serves the slots' observers and the whole's; keys are not reused, so ending a
    // subscription cannot remove a later one.
    std::uint64_t nextKey = 0;
};

Subscription LoadedDetails::Entry::observe(Observer observer)
{
    const std::shared_ptr<Store> store = store_.lock();
    if (!store)
        return {};
    const std::uint64_t key = store->nextKey++;
    store->slots.at(clip_).observers.emplace(key, std::make_shared<Observer>(std::move(observer)));
    // Now that it is observed, a slot that was idle leaves the idle list and cannot be trimmed.
    store->settle(clip_);
    // Captures the clip, not the entry, which may be gone by then. After the last observer leaves,
    // `settle` makes a loaded detail idle or removes the empty slot.
    return Subscription([weak = store_, clip = clip_, key] {
        const std::shared_ptr<Store> store = weak.lock();
        if (!store)
            return;
        const auto found = store->slots.find(clip);
        if (found == store->slots.end())
            return;
        found->second.observers.erase(key);
        store->settle(clip);
    });
}

LoadedDetails::LoadedDetails(HeldCheck isHeld, std::size_t idleLimit) : store_(std::make_shared<Store>(std::move(isHeld), idleLimit))
{
}

LoadedDetails::~LoadedDetails() = default;

std::shared_ptr<const ClipDetail> LoadedDetails::find(const ClipID& clip) const
{
    const auto found = store_->slots.find(clip);
    return found == store_->slots.end() ? nullptr : found->second.detail;
}

std::optional<ClipDetail> LoadedDetails::get(const ClipID& clip) const
{
    const std::shared_ptr<const ClipDetail> detail = find(clip);
    return detail ? std::optional<ClipDetail>(*detail) : std::nullopt;
}

std::size_t LoadedDetails::size() const
{
    // Counted by walking the slots, because a slot can exist for its observers alone.
    return static_cast<std::size_t>(std::ranges::count_if(store_->slots, [](const auto& slot) { return slot.second.detail != nullptr; }));
}

std::unordered_map<ClipID, ClipDetail> LoadedDetails::copiesOf(std::span<const ClipID> clips) const
{
    std::unordered_map<ClipID, ClipDetail> copies;
    for (const ClipID& clip : clips)
        if (const std::shared_ptr<const ClipDetail> detail = find(clip))
            copies.try_emplace(clip, *detail);
    return copies;
}

void LoadedDetails::store(ClipID clip, ClipDetail detail)
{
    Store::Slot& slot = store_->slotOf(store_, clip);
    slot.detail = std::make_shared<const ClipDetail>(std::move(detail));
    // Told before settling: with an idle limit of 0, settling first could drop an unobserved
    // detail before the whole's observers read it, and leave `slot` dangling.
    store_->notify(slot);
    store_->settle(clip);
}

bool LoadedDetails::change(const ClipID& clip, const std::function<bool(ClipDetail&)>& edit)
{
    const auto found = store_->slots.find(clip);
    if (found == store_->slots.end() || !found->second.detail)
        return false;
    // Working on a copy means a false answer discards whatever `edit` did. No settling follows, as
    // swapping one detail for another does not alter whether the slot is idle.
    ClipDetail changed = *found->second.detail;
    if (!edit(changed))
        return false;
    found->second.detail = std::make_shared<const ClipDetail>(std::move(changed));
    store_->notify(found->second);
    return true;
}

void LoadedDetails::clear()
{
    Store& store = *store_;
    store.idle.clear();
    bool hadAny = false;
    std::vector<ClipID> dropped;
    // All slots are emptied before anyone is told, so observers find every detail gone and may
    // alter the slots without upsetting this walk. Slots with observers stay, along with their
    // entries.
    for (auto slot = store.slots.begin(); slot != store.slots.end();) {
        slot->second.idlePlace.reset();
        hadAny = hadAny || slot->second.detail != nullptr;
        if (slot->second.observers.empty()) {
            slot = store.slots.erase(slot);
            continue;
        }
        if (slot->second.detail) {
            slot->second.detail.reset();
            dropped.push_back(slot->first);
        }
        ++slot;
    }
    std::vector<std::shared_ptr<Observer>> told;
    for (const ClipID& clip : dropped)
        for (const auto& [key, observer] : store.slots.at(clip).observers)
            told.push_back(observer);
    if (hadAny)
        for (const auto& [key, observer] : store.observers)
            told.push_back(observer);
    for (const auto& observer : told)
        (*observer)();
}

// Creates the slot when there is none, so a clip can be observed before its detail is loaded.
LoadedDetails::Entry& LoadedDetails::entry(const ClipID& clip)
{
    return *store_->slotOf(store_, clip).entry;
}

Subscription LoadedDetails::observe(Observer observer)
{
    const std::uint64_t key = store_->nextKey++;
    store_->observers.emplace(key, std::make_shared<Observer>(std::move(observer)));
    return Subscription([weak = std::weak_ptr<Store>(store_), key] {
        if (const std::shared_ptr<Store> store = weak.lock())
            store->observers.erase(key);
    });
}

} // namespace tavlo
