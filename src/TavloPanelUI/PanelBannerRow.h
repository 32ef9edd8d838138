// The banner line of both layouts: the first banner the application model lists now, as the
// banner region, padded 12 at the sides and 8 above (and below in the palette); nothing without
// one. It follows everything the banner list reads and looks again when a banner is put away.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PanelBannerRow {
    std::shared_ptr<PanelController> controller;
    double bottomPadding = 8;

    ui::View body(ui::Context& context) const;
    bool operator==(const PanelBannerRow&) const = default;
};

} // namespace tavlo
