// A small bordered button that hands a value to another application: the symbol before the title
// (shown verbatim; callers pass localised texts), in the control style. Activating it hands the
// destination to the environment's URL opener. Without a destination it is an empty view that
// takes no room, so a row of buttons keeps no gap for it.
#pragma once

#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

struct DetailLinkButton {
    std::string title;
    std::string symbol;
    std::optional<std::string> destination;

    ui::View body(ui::Context& context) const;

    bool operator==(const DetailLinkButton&) const = default;
};

} // namespace tavlo
