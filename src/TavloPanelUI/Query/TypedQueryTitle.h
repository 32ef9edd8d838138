// A clip's title marked with the free text of the query as typed, read where the title is drawn.
// Each letter typed marks the titles anew; a row that shows this title leaves the query out of
// what it compares, so a letter typed evaluates the titles alone and not the cells around them,
// which did not change.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/Clips/HighlightedTitle.h"

#include <memory>

namespace tavlo {

class PanelController;

struct TypedQueryTitle {
    std::shared_ptr<PanelController> controller;
    // The title to mark; its own query is not read.
    HighlightedTitle title;

    ui::View body(ui::Context& context) const;
    bool operator==(const TypedQueryTitle&) const = default;
};

} // namespace tavlo
