// The day names over the shelf's scroll ribbon, each where its day divider lies in the lane scaled
// to the ribbon's width, at least 64 points apart (an earlier day wins) and never closer than 64
// points to the end. They show only while the user scrolls the lane by hand (not within 0.4 s of
// a key the panel handled, never in the gallery) and go 1.2 s after the last such scroll. The
// marks are computed from the lane's metrics, only while shown.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/UI/View.h"
#include "TavloPanelUI/Shelf/ShelfLane.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class PanelController;

struct RibbonDayLabels {
    static constexpr double height = 12;
    static constexpr double spacing = 64;

    struct DayMark {
        std::string label;
        double x = 0;
        bool operator==(const DayMark&) const = default;
    };

    // Whether the labels show, and which reveal may still hide them; kept by the card row.
    struct Showing {
        Observable<bool> isShowing{false};
        std::uint64_t generation = 0;
    };

    std::shared_ptr<PanelController> controller;
    ShelfLane::ScrollState state;
    ClipCardDensity density = ClipCardDensity::comfortable;
    std::shared_ptr<Showing> showing;

    // The day marks at their lane positions, the lane starting at `leadingOffset`.
    static std::vector<DayMark> marks(const ClipAreaItemList& items, double leadingOffset, const ShelfLane::Metrics& metrics);
    static std::vector<DayMark> placeOnRibbon(const std::vector<DayMark>& marks, double contentWidth, double ribbonWidth);
    // After a scroll of the lane: shows the labels and restarts the hide timer when the user's
    // hand moved it and no key was handled in the last 0.4 s; nothing in the gallery.
    static void reveal(const std::shared_ptr<PanelController>& controller, const std::shared_ptr<Showing>& showing, ClipCardDensity density,
                       bool byUser);
    static Task<void> hideLater(std::weak_ptr<PanelController> controller, std::weak_ptr<Showing> showing, std::uint64_t generation);

    ui::View body(ui::Context& context) const;
    bool operator==(const RibbonDayLabels& other) const
    {
        return state == other.state && density == other.density && showing == other.showing;
    }
};

} // namespace tavlo
