// The clip details the open panel has loaded, each observable on its own. A clip cell observes
// its own clip's entry (`entry`), so a detail arriving for one clip evaluates that clip's views
// again and no other clip's; readers of several details at once (the membership overlay, the
// cheatsheet) observe the whole (`observe`), which hears every store, change and clear.
//
// Details are shared, never copied, by `find`; `change` replaces a detail with a changed copy, so a
// detail a reader holds never changes under it, and storing one clip's detail leaves every other
// detail where it is.
//
// Memory: a detail stays while its entry is observed or `isHeld` says the panel still needs it
// (the focused and the selected clips). Of the others, only the `idleLimit` let go most recently
// are kept: scrolling through thousands of rows holds a bounded number of details. A dropped detail
// is loaded again the next time something asks for it; dropping tells no observer, since nothing
// on screen shows it.
//
// Confined to the main executor, as the controller that owns it.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipID.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>

namespace tavlo {

class LoadedDetails {
    struct Store;

public:
    using Observer = std::function<void()>;
    using HeldCheck = std::function<bool(const ClipID&)>;

    // One clip's place, to observe with `ui::Context::observe`: its observers hear of every store,
    // change and drop of that clip's detail. It lives at least as long as it is observed.
    class Entry {
    public:
        [[nodiscard]] Subscription observe(Observer observer);

    private:
        friend struct LoadedDetails::Store;
        Entry(std::weak_ptr<Store> store, ClipID clip) : store_(std::move(store)), clip_(clip) { }
        std::weak_ptr<Store> store_;
        ClipID clip_;
    };

    static constexpr std::size_t defaultIdleLimit = 256;

    explicit LoadedDetails(HeldCheck isHeld = nullptr, std::size_t idleLimit = defaultIdleLimit);
    ~LoadedDetails();
    LoadedDetails(const LoadedDetails&) = delete;
    LoadedDetails& operator=(const LoadedDetails&) = delete;

    // The clip's loaded detail, shared; null when none is loaded.
    std::shared_ptr<const ClipDetail> find(const ClipID& clip) const;
    // A copy of the clip's loaded detail, for readers that keep it by value.
    std::optional<ClipDetail> get(const ClipID& clip) const;
    bool contains(const ClipID& clip) const { return find(clip) != nullptr; }
    // How many details are loaded.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Copies of the loaded details among `clips`, by clip.
    std::unordered_map<ClipID, ClipDetail> copiesOf(std::span<const ClipID> clips) const;

    // Stores the clip's detail, replacing any, and tells the clip's observers and the whole's.
    void store(ClipID clip, ClipDetail detail);
    // Applies `edit` to a copy of the clip's loaded detail; when it answers true, the copy replaces
    // the detail and the observers are told. Nothing happens when no detail is loaded.
    bool change(const ClipID& clip, const std::function<bool(ClipDetail&)>& edit);
    // Forgets every detail; entries still observed stay observable (their views drop the detail).
    void clear();

    Entry& entry(const ClipID& clip);
    [[nodiscard]] Subscription observe(Observer observer);

private:
    std::shared_ptr<Store> store_;
};

} // namespace tavlo
