// The round search button that stands for the empty query field on a narrow shelf: pressing it
// hands the keyboard to the query field, and once a query is typed the field widens and the button
// goes. Its tooltip and screen-reader name are "Search Clips".
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct NarrowQueryButton {
    static constexpr double size = 32;

    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const NarrowQueryButton&) const = default;
};

} // namespace tavlo
