// While clips are dragged out of the panel and the pointer is outside it, the panel gets out of the
// way and leaves a lip in view, so the application behind is reachable: a shelf slides toward the
// edge it is docked to until 28 points remain; a palette is cut to its top 52 points with corners
// of radius 24. It comes back when the pointer returns or the drag ends. The change moves with the
// arrive motion (a spring), at once under reduce motion.
//
// An X window shows its own surface and takes clicks and drops over its whole rectangle, so while the
// lip shows the window is cut to the lip (WindowPlacement::setShownRegion), and restored when it goes.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"
#include "TavloPanelUI/Shelf/DockedEdge.h"

#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

struct PanelLip {
    static constexpr double shelfLip = 28;
    static constexpr double paletteLip = 52;
    static constexpr double paletteCornerRadius = 24;

    struct Appearance {
        double offset = 0;
        // How much of the top stays; infinity: all of it.
        double visible = 0;
        double cornerRadius = 0;
        bool operator==(const Appearance&) const = default;
    };

    std::shared_ptr<PanelController> controller;

    // How far a shelf moves: its sheet's height (else the content's) less the lip, never below 0;
    // up when docked at the top.
    static double lipOffset(double shelfSheetHeight, double height, DockedEdge edge);
    static Appearance appearance(bool isOutside, bool isShelf, double shelfSheetHeight, double height, DockedEdge edge);
    // The part of the content the window still shows and takes input in, in the content's points;
    // none when the lip is not shown.
    static std::optional<ui::Rect> shownRegion(const Appearance& appearance, bool isOutside, ui::Size content);

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const PanelLip&) const = default;
};

} // namespace tavlo
