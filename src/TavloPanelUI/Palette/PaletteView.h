// The list layout of the panel: one column of the query row (the query field and the status
// cluster, over the panel's drag area, with the completions hanging from it over the scope bar),
// the scope bar, the banner, code slot and queue strip, a rule, the clip area (the palette list,
// with the filter tray over its top while it is open), a rule and the footer region, which shows
// the drop rail while clips are dragged out, the selection bar while several clips are selected,
// the footer otherwise, and nothing while a Lift is open; the open overlay lies over everything,
// and the question about deleting locked clips over that. Beside the list, behind the pane
// divider, the preview pane shows when `showsPane` says so.
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

struct PaletteView {
    static constexpr double queryInset = 14;
    static constexpr double queryRowHeight = 52;
    static constexpr double scopeBarHeight = 32;
    static constexpr double minimumListWidth = 300;
    static constexpr double minimumPaneWidth = 360;
    // The narrowest clip area that shows the preview pane unasked.
    static constexpr double minimumPaneRowWidth = 660;
    // Between the query field and the status cluster.
    static constexpr double queryRowSpacing = 8;

    std::shared_ptr<PanelController> controller;

    // The list's width in a clip area `total` points wide beside a shown preview pane: the width a
    // divider drag set, else 40 % (at least 300) for an automatic pane width (`paneWidth` 0), else
    // what the stored pane width leaves after the 1-point divider, at least 300 points and leaving
    // the pane at least 360 unless that would take the list under 300.
    static double listWidth(double total, std::optional<double> dragListWidth, double paneWidth);
    // Whether the clip area `total` points wide shows the preview pane: always while a Lift or the
    // snippet editor is open (the pane hosts them); otherwise when the pane is switched on, the palette is not compact and
    // the area is at least 660 points wide.
    static bool showsPane(const PanelController& controller, double total);

    ui::View body(ui::Context& context) const;
    bool operator==(const PaletteView&) const = default;
};

} // namespace tavlo
