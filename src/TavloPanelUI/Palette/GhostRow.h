// The first row of the palette list while a copy over the size limit was not kept: a dashed
// placeholder that says what was not saved and why, with a button that keeps it this once. It
// is exactly `height` points high, which the list counts on when it places rows.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/SkippedCopy.h"

#include <memory>

namespace tavlo {

class PanelController;

struct GhostRow {
    static constexpr double height = 44;

    std::shared_ptr<PanelController> controller;
    SkippedCopy ghost;

    ui::View body(ui::Context& context) const;
    bool operator==(const GhostRow&) const = default;
};

} // namespace tavlo
