// A view that takes drops of data of some types. The view under the pointer that takes one of the
// offered types (in its own order of preference) wins, the innermost first; it draws nothing while
// a drag is over it. A target for private types (references that mean something only inside this
// process) takes them only from drags this process started: the same type names offered by another
// application are refused. Drops are copies; the handler receives the chosen type's bytes and says
// whether it took them.
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::ui {

struct DropTarget {
    std::vector<std::string> types;
    bool ownProcessOnly = false;
    std::function<bool(const std::string& type, const std::string& data)> perform;

    // The first of `types` among those offered, when a drag of that origin may be taken.
    std::optional<std::string> acceptedType(const std::vector<std::string>& offered, bool startedInThisProcess) const;
};

View dropTarget(View content, DropTarget target);

} // namespace tavlo::ui
