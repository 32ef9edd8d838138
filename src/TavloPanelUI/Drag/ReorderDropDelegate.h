// The drop rule every cell of a hand-ordered list follows: a drag the cell does not accept is
// refused as the pointer moves over it; an accepted one is offered as a move and the cell shows
// where it would land (`hovered`). Leaving the cell calls `exited`, dropping on it `perform`.
//
// A cell's exit clears the shared insertion only while it still names the cell's own item: the
// next cell may already have shown its caret when the late exit of the last one arrives.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/DragDrop/DropDelegate.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

struct ReorderDropHandlers {
    std::function<bool(const ui::DropInfo&)> accepts;
    std::function<void(const ui::DropInfo&)> hovered;
    std::function<void(const ui::DropInfo&)> exited;
    std::function<bool(const ui::DropInfo&)> perform;
};

std::shared_ptr<const ui::DropDelegate> reorderDropDelegate(ReorderDropHandlers handlers);

template <typename Insertion, typename Item>
void clearInsertionNaming(Observable<std::optional<Insertion>>& insertion, Item Insertion::*named, const Item& own)
{
    const std::optional<Insertion> shown = insertion.get();
    if (shown && (*shown).*named == own)
        insertion.set(std::nullopt);
}

} // namespace tavlo
