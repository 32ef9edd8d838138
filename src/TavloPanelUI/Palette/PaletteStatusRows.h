// The palette's rows between the scope bar and the clips, each shown only while it has something
// to say: the first banner the application model lists, the one-time code of a recent clip, and
// the queue strip while there is a queue. Each row is its own screen-reader region. The banner row
// follows everything the banner list reads, and looks again when a banner is put away.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct PaletteStatusRows {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const PaletteStatusRows&) const = default;
};

} // namespace tavlo
