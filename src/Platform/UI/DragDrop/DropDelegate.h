// A view that follows a drag over it and decides itself what a drop does, beside DropTarget.h's
// simple targets. The view takes part when the drag carries one of its `types` (DropInfo.h):
// `dropEntered` when the pointer comes over it, `dropUpdated` at every move (its proposal decides
// what the pointer shows; none means copy when `validateDrop` answers true, else forbidden),
// `dropExited` when the pointer leaves it or the drag ends elsewhere, and `performDrop` when the
// drag is dropped on it (true: taken). Every call gets the drop's information in the view's own
// coordinates. The innermost such view under the pointer is the one that takes part.
//
// Main executor only. Operations left empty do nothing (validateDrop: true; performDrop: false).
#pragma once

#include "Platform/UI/DragDrop/DropInfo.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

enum class DropOperation { copy, move, forbidden };

struct DropDelegate {
    std::function<bool(const DropInfo&)> validateDrop;
    std::function<void(const DropInfo&)> dropEntered;
    std::function<std::optional<DropOperation>(const DropInfo&)> dropUpdated;
    std::function<void(const DropInfo&)> dropExited;
    std::function<bool(const DropInfo&)> performDrop;

    bool validate(const DropInfo& info) const { return !validateDrop || validateDrop(info); }
    // What the pointer shows over the view.
    DropOperation proposal(const DropInfo& info) const;
};

View onDrop(View content, std::vector<std::string> types, std::shared_ptr<const DropDelegate> delegate);

} // namespace tavlo::ui
