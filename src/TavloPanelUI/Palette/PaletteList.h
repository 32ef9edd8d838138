// The scrolling column of the palette's clip area: one row per clip-area item (day labels, the
// best-match label, clip rows, snippet rows), headed by the ghost row of a copy that was not
// kept; or, when the area has nothing to list, its empty state. Only the rows near the visible
// part are built (the heights are fixed, so positions are known without building rows). It tells
// the controller which clips are on screen, keeps the focused clip in sight, and asks the panel
// model for the next page as rows near the end come on screen.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
class LazyRowListScroller;
}

namespace tavlo {

class PanelController;
class ClipAreaItemList;

struct PaletteList {
    static constexpr double topInset = 6;
    static constexpr double labelRowHeight = 28;
    // How far above its place a row joining the list starts as it fades in.
    static constexpr double rowEntryDrop = 8;

    struct ScrollState {
        double offset = 0;
        double container = 0;
        bool operator==(const ScrollState&) const = default;
    };
    // The last scroll geometry, written on every scroll without evaluating any view; read by the
    // reveal only.
    struct ViewportBox {
        ScrollState state;
    };

    // Where the reveal of a clip scrolls: nowhere (already in view), to an offset, or to the row
    // by its id (the clip is not among the items).
    struct Reveal {
        enum class Kind { none, offset, rowID };
        Kind kind = Kind::none;
        double offset = 0;
        bool operator==(const Reveal&) const = default;
    };

    std::shared_ptr<PanelController> controller;
    std::shared_ptr<ui::LazyRowListScroller> position;
    std::shared_ptr<ViewportBox> viewport;

    static double rowHeight(TavloTextScale scale, bool isCompact);
    // Leaves room for one label row above a clip that lies above the visible part; lines a clip
    // below it up with the bottom edge.
    static Reveal revealClip(const ClipAreaItemList& items, bool hasGhost, double rowHeight, const ClipID& clip, ScrollState viewport);
    // The ids that name clips, in order; the others (snippets, days, the best-match label) dropped.
    static std::vector<ClipID> visibleClipIDs(const std::vector<std::string>& rowIDs);

    ui::View body(ui::Context& context) const;
    bool operator==(const PaletteList&) const = default;
};

// The lazily built rows of the palette list; evaluated again only when the clip-area items, the
// ghost, the density, the text scale or reduce motion changed, never by scrolling. Under an animated
// change a row joining the list fades in dropping `rowEntryDrop` points into place and a row leaving
// it fades out (only fading both ways under reduce motion); rows scrolled into view just show.
struct PaletteRowStack {
    std::shared_ptr<PanelController> controller;
    bool isCompact = false;
    std::shared_ptr<ui::LazyRowListScroller> position;
    std::shared_ptr<PaletteList::ViewportBox> viewport;

    ui::View body(ui::Context& context) const;
    bool operator==(const PaletteRowStack&) const = default;
};

} // namespace tavlo
