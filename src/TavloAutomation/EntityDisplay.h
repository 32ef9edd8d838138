// What a picker or an action's result shows for one entity: a title and, for some, a subtitle.
#pragma once

#include <optional>
#include <string>

namespace tavlo {

struct EntityDisplay {
    std::string title;
    std::optional<std::string> subtitle;

    bool operator==(const EntityDisplay&) const = default;
};

} // namespace tavlo
