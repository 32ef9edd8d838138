// What the open overlay shows over the panel: the Actions list (320 points wide), the Add to
// Pinboard or Tags list (280 points wide, keeping the selected clips' details loaded while it
// shows, so their marks appear), or the shortcut sheet; nothing for the filter tray, which its
// host places under the query row, and nothing without an overlay. No backdrop, no clicks outside.
//
// `ActionsOverlayRows` and `MembershipOverlayRows` are the two lists' rows.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct OverlayLayer {
    static constexpr double actionsWidth = 320;
    static constexpr double membershipWidth = 280;
    // The room the palette keeps free above and below the layer.
    static constexpr double paletteTopInset = 84;
    static constexpr double paletteBottomInset = 36;

    std::shared_ptr<PanelController> controller;
    bool isShelf = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const OverlayLayer&) const = default;
};

// The filtered actions, or "No matching actions"; a row runs its item.
struct ActionsOverlayRows {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const ActionsOverlayRows&) const = default;
};

// One row per pinboard or tag, marked when the selection belongs to it, with Ctrl+1 to Ctrl+9 on
// the first nine; a click runs the row and closes the list.
struct MembershipOverlayRows {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const MembershipOverlayRows&) const = default;
};

} // namespace tavlo
