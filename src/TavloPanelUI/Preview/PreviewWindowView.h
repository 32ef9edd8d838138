// A preview window's content: the clip's image in an image zoom well (which does not follow the
// panel's zoom keys) for an image clip that is not sensitive, else its detail preview on the same
// card, inset by 16 over the window's surface. The clip shown is its current summary while the
// panel lists it (renames and edits show), else the summary the window opened with; its detail is
// loaded when the window appears.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

namespace tavlo {

class PanelController;

struct PreviewWindowView {
    // Outlives the view: the controller owns the window.
    PanelController* controller = nullptr;
    ClipSummary clip;

    ui::View body(ui::Context& context) const;
    bool operator==(const PreviewWindowView&) const = default;
};

} // namespace tavlo
