// One clip in the palette list: its kind badge, its title with the search's matches marked, a
// line of metadata, status badges and a thumbnail, and under the pointer three buttons (pin,
// preview, actions). Clicks, the context menu and the screen reader's actions go through the clip
// chrome. `PaletteRowCell` takes the cell state from the controller and redraws the row only when
// the clip, the density or that state changed, the query left out (`rowState`).
//
// A row is exactly `height(scale, isCompact)` points high: the palette list places rows by those
// heights without building them.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPanelUI/Clips/ClipCellState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class Locale;
class PanelController;
class ClipDescriptor;

struct PaletteRow {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    ClipCellState state;
    bool isCompact = false;

    static double height(TavloTextScale scale, bool isCompact);
    // 1 with a minute or more left (or no expiry), fading towards 0.7 over the last minute.
    static double expiryOpacity(std::optional<std::int64_t> secondsLeft);
    // The countdown shown while less than an hour is left.
    static std::optional<std::string> countdown(std::optional<std::int64_t> secondsLeft);
    // The standard row's metadata: the subtitle, then "content hidden" when masked, "edited" and the
    // cleaned-link badge, joined by " · ".
    static std::string metaText(const ClipDescriptor& descriptor, bool masked, const Locale& locale, Timestamp now);

    ui::View body(ui::Context& context) const;
    // The controller takes no part: a row is redrawn for its clip, density and cell state only.
    bool operator==(const PaletteRow& other) const { return clip == other.clip && isCompact == other.isCompact && state == other.state; }
};

struct PaletteRowCell {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    bool isCompact = false;

    // The controller's cell state for the clip without the query, which the row's title reads
    // itself: a letter typed marks the titles anew and leaves every row as it was.
    static ClipCellState rowState(const PanelController& controller, const ClipSummary& clip);

    ui::View body(ui::Context& context) const;
    bool operator==(const PaletteRowCell&) const = default;
};

} // namespace tavlo
