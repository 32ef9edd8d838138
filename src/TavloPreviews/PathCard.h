// The card of a copied path: its components as a breadcrumb that reads left to right in every
// language, chevrons between them and the last in the title style; long paths keep their first
// two and last two components around "…".
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct PathCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    // The non-empty pieces between slashes, at most five; a text without pieces (as "/") is its own
    // only component unless it starts with "~".
    static std::vector<std::string> pathComponents(std::string_view text);

    ui::View body(ui::Context& context) const;

    bool operator==(const PathCard&) const = default;
};

} // namespace tavlo
