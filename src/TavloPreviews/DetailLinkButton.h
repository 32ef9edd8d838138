// A small bordered button that hands a value to another application: the symbol before the title
// (shown verbatim; callers pass localised texts), in the control style. Activating it hands the
// destination to the environment's URL opener. Without a destination, or while the desktop has no
// application for the destination's scheme (URISchemeHandlerQuery.h, asked once per scheme in the
// background), it is an empty view that takes no room, so a row of buttons keeps no gap for it.
#pragma once

#include "Platform/UI/View.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct DetailLinkButton {
    std::string title;
    std::string symbol;
    std::optional<std::string> destination;

    // The scheme of a destination ("tel" of "tel:+49"); empty when it names none.
    static std::string schemeOf(std::string_view destination);

    ui::View body(ui::Context& context) const;

    bool operator==(const DetailLinkButton&) const = default;
};

} // namespace tavlo
