// The drop delegate of the scope bar's add button: dragged clips dropped on it open the editor of
// a new pinboard given exactly those clips, in drag order. It takes clip references alone; a
// pinboard tab or text dropped on it does nothing.
#pragma once

#include "Platform/UI/DragDrop/DropDelegate.h"

#include <memory>

namespace tavlo {

class OrganizationUIState;
class MainExecutor;

struct NewPinboardDropHandler {
    std::shared_ptr<OrganizationUIState> state;
    MainExecutor* main = nullptr;

    bool validateDrop(const ui::DropInfo& info) const;
    bool performDrop(const ui::DropInfo& info) const;

    std::shared_ptr<const ui::DropDelegate> delegate() const;
};

} // namespace tavlo
