// One clip of the shelf as a fixed-size card: a header (kind badge, source application, source
// label or on compact cards the marks, then the time, the expiry countdown, the hover buttons or
// the reveal button), the preview (the card view of the clip's kind, or its text in the active
// paste shape), a title line that becomes the rename field, and on the larger densities a row of
// badges. Around it the selection ring, the order badge of a multi-selection and a hover lift; it
// carries the clip's clicks, drag, context menu, screen-reader description and detail loading.
// Everything that depends on the panel's state comes from the cell state; `ShelfCardCell` asks the
// controller for it and redraws the card only when the clip, the density or that state changed.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPanelUI/Clips/ClipCellState.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tavlo {

class ClipDescriptor;
class Locale;
class PanelController;
struct Tag;

struct ShelfCard {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    ClipCellState state;
    ClipCardDensity density = ClipCardDensity::comfortable;

    // The card's lengths at a text scale: its size, top padding, preview and fixed row heights
    // scale; the corner radius, the text inset and every other spacing do not.
    struct Metrics {
        double width = 0;
        double height = 0;
        double radius = 0;
        double topPadding = 0;
        double previewHeight = 0;
        double textInset = 0;
        int shapeLines = 0;
        double headerHeight = 0;
        double titleHeight = 0;
        double badgeHeight = 0;
        // Between the header and the preview, and above the title line.
        double rowGap = 0;

        bool operator==(const Metrics&) const = default;
    };
    static Metrics metrics(ClipCardDensity density, TavloTextScale scale);

    // What the header ends with.
    enum class Accessory { countdownAndReveal, reveal, hoverButtons, time, countdown };
    static Accessory accessory(bool needsReveal, bool isHovered, std::optional<std::int64_t> secondsLeft);

    // Whether the card shows a title line when not renaming: sensitive clips and clips with their
    // own title do, links only on compact cards, and media and file kinds always.
    static bool showsTitle(const ClipDescriptor& descriptor, ClipCardDensity density);
    // The share of the clip's life (creation to expiry) still left, 0 for a clip without one.
    static double countdownFraction(const ClipSummary& clip, std::int64_t secondsLeft);
    // "#first" and, with further tags, " +n".
    static std::string tagText(std::span<const Tag> tags, const Locale& locale);
    // How many boards lie beyond the three dots drawn, if any.
    static std::optional<std::size_t> boardsBeyondDots(std::size_t boards);

    ui::View body(ui::Context& context) const;
    // The controller takes no part: a card is redrawn for its clip, density and cell state only.
    bool operator==(const ShelfCard& other) const { return clip == other.clip && density == other.density && state == other.state; }
};

struct ShelfCardCell {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    ClipCardDensity density = ClipCardDensity::comfortable;

    ui::View body(ui::Context& context) const;
    bool operator==(const ShelfCardCell&) const = default;
};

} // namespace tavlo
