// The palette's compact view of the paste queue, a card 44 points high: the queue menu (named by
// the queue's state: "Collecting · 3", "Next: Invoice · 5 left" or "Queue"), a numbered tile for
// each of the next eight entries (the badge of the entry's clip when it is among the results,
// else plain text), "N left", and the delivery progress as a slot row. Clips dropped on it join
// the queue in one call (ClipQueueDropTarget).
#pragma once

#include "Platform/UI/View.h"

#include <cstddef>
#include <memory>
#include <string>

namespace tavlo {

class Locale;
class PanelController;

struct QueueStrip {
    static constexpr double height = 44;
    static constexpr std::size_t tileLimit = 8;

    std::shared_ptr<PanelController> controller;

    std::string statusText(const Locale& locale) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const QueueStrip&) const = default;
};

} // namespace tavlo
