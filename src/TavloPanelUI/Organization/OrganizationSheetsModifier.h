// Presents the organization sheets over the panel's content while `OrganizationUIState.sheet` is
// set: the content dims (0.6 in the palette layout, 0.8 in the shelf), takes no clicks (a click on
// it does not close the sheet) and leaves the accessibility tree; the sheet shows centred in front,
// marked modal, entering and leaving with an opacity transition. Changes of the sheet animate with
// the "fadeIn" motion token, in its reduced form under reduce motion. With no sheet the content is
// left as it is and nothing is overlaid. There is no scrim: the dimming is the content's own.
//
// The panel's root applies it once, to its content stretched to fill the panel.
#pragma once

#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class PanelController;

struct OrganizationSheetsModifier {
    static constexpr double paletteDimming = 0.6;
    static constexpr double shelfDimming = 0.8;

    std::shared_ptr<PanelController> controller;
    PanelLayout layout = PanelLayout::palette;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const OrganizationSheetsModifier&) const = default;
};

} // namespace tavlo
