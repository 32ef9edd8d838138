// The shelf lane's horizontal layout, known without measuring: the lane inset, the lead items (the
// one-time-code card, the paste-queue tray, the card of a copy that was not saved) and then one
// entry per clip-area item (cards the density's scaled width, day and best-match dividers 24
// wide), the density's gap after every entry. The lane view lays its single row out from these
// same figures; the card row reveals clips and the rubber band finds cards with them, and the day
// labels place their marks. The two-row gallery lane does not follow them.
#pragma once

#include "TavloDesign/TavloTextScale.h"
#include "TavloDomain/ClipID.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tavlo {

class PanelController;
class ClipAreaItemList;

namespace ShelfLane {

inline constexpr double inset = 12;
inline constexpr double verticalInset = 6;
inline constexpr double codeCardWidth = 96;
inline constexpr double dividerWidth = 24;
// A card must show with this much room to either edge, else the reveal scrolls.
inline constexpr double revealMargin = 36;

struct Metrics {
    double cardWidth = 0;
    double cardHeight = 0;
    double gap = 0;
    double radius = 0;
    int rows = 1;

    bool operator==(const Metrics&) const = default;
};

Metrics metrics(ClipCardDensity density, TavloTextScale scale);

// max(128, 62 × n + 10) with n the entries still to paste, raised to 1 and capped at 4.
double queueTrayWidth(std::int64_t remaining);

// What stands before the clip-area items.
struct LeadItems {
    bool code = false;
    // The entries still to paste while the queue shows its tray (any phase but none).
    std::optional<std::int64_t> queueRemaining;
    bool ghost = false;

    bool operator==(const LeadItems&) const = default;
};

LeadItems leadItems(const PanelController& controller);

// Where the first clip-area item starts.
double leadingOffset(const LeadItems& lead, const Metrics& metrics);

// Calls `visitor` with each clip card's id and extent [minX, maxX] in lane order; stops when it
// returns false.
void forEachCardSpan(const ClipAreaItemList& items, double leadingOffset, const Metrics& metrics,
                     const std::function<bool(const ClipID&, double minX, double maxX)>& visitor);

// The clips whose cards meet [minX, maxX] (touching counts), in lane order.
std::vector<ClipID> cardFrames(const ClipAreaItemList& items, double leadingOffset, const Metrics& metrics, double minX, double maxX);

struct ScrollState {
    double offset = 0;
    double content = 0;
    double container = 0;

    bool operator==(const ScrollState&) const = default;
};

// Where revealing a clip scrolls: nowhere (it shows with the margin), to an offset, or to its card
// by id (the gallery, or a clip not among the items).
struct Reveal {
    enum class Kind { none, offset, itemID };
    Kind kind = Kind::none;
    double offset = 0;

    bool operator==(const Reveal&) const = default;
};

Reveal reveal(const ClipAreaItemList& items, double leadingOffset, const Metrics& metrics, const ClipID& clip, ScrollState state);

} // namespace ShelfLane
} // namespace tavlo
