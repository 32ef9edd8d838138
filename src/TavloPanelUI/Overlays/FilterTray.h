// The card of filter chips under the query field while the filter tray is open: rows of kinds,
// applications (with counts once loaded), dates, Pinned and the manual pinboards, and tags. A chip
// toggles its word in the query and is selected while the query holds it; the tray filters
// nothing itself. Rows never wrap: chips that do not fit scroll sideways. In the snippets scope
// only the pinboards and the tags are offered.
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace tavlo {

class PanelController;

struct FilterTray {
    static constexpr std::size_t appLimit = 12;
    static constexpr double rowHeight = 30;

    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const FilterTray&) const = default;
};

// A chip's tap: the word the tray toggles in the query.
struct ToggleQueryWord {
    std::string word;
    bool operator==(const ToggleQueryWord&) const = default;
};

} // namespace tavlo
