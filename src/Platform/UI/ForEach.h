// A view per item, each identified by the item's id rather than its position: when the items are
// reordered, each view keeps its state; when an item goes, its view and state go with it. Ids
// should be unique; a repeated id makes a new view each time, without state from before.
//
//     ForEach(clips, [](const Clip& clip) { return clip.id; }, [](const Clip& clip) { return View(ClipRow{clip}); })
//
// Like a group, ForEach opens inside a stack, and its views take its place one after another.
#pragma once

#include "Platform/UI/View.h"
#include "Platform/UI/ViewID.h"

#include <utility>
#include <vector>

namespace tavlo::ui {

struct KeyedView {
    ViewID id;
    View view;
};

View ForEach(std::vector<KeyedView> items);

template <typename Items, typename IdOf, typename Make> View ForEach(const Items& items, IdOf idOf, Make make)
{
    std::vector<KeyedView> keyed;
    for (const auto& item : items)
        keyed.push_back({ViewID(idOf(item)), View(make(item))});
    return ForEach(std::move(keyed));
}

} // namespace tavlo::ui
