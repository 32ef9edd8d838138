// What a thumbnail shows until its image has loaded, or for good when there is none: the well
// colour filling the space with one symbol of 17 points in the middle. Hidden from accessibility.
#pragma once

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct MediaPlaceholder {
    std::string symbol;

    ui::View body(ui::Context& context) const;

    bool operator==(const MediaPlaceholder&) const = default;
};

} // namespace tavlo
