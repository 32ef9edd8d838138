// The shelf's lane item for the paste queue: a header naming the queue's state that opens the
// queue menu, a scrolling row of mini cards (one per entry still to paste, numbered, the next one
// ringed) and, outside the compact density, the delivery progress. A mini card shows its clip's
// card preview, or the entry's label when the clip is not among the results; its menu and screen
// reader actions paste it now, move it, or remove it. Clips dropped on the tray join the queue.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/QueueEntry.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <cstdint>
#include <memory>

namespace tavlo {

class PanelController;
class QueueModel;

struct QueueTray {
    std::shared_ptr<PanelController> controller;
    ClipCardDensity density = ClipCardDensity::comfortable;

    static double miniCardHeight(ClipCardDensity density) { return density == ClipCardDensity::compact ? 56 : 88; }
    static bool showsProgress(ClipCardDensity density) { return density != ClipCardDensity::compact; }

    ui::View body(ui::Context& context) const;
    bool operator==(const QueueTray&) const = default;
};

struct MiniCard {
    std::shared_ptr<PanelController> controller;
    QueueEntry entry;
    // 1-based among the entries still to paste.
    std::int64_t position = 1;
    bool isNext = false;
    double height = 88;

    // Before its predecessor; nothing for the first.
    static void moveEarlier(QueueModel& queue, std::int64_t position);
    // After its successor; the queue refuses it for the last.
    static void moveLater(QueueModel& queue, std::int64_t position);

    ui::View body(ui::Context& context) const;
    bool operator==(const MiniCard&) const = default;
};

} // namespace tavlo
