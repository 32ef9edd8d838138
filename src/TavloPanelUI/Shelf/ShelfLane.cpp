/*
 * Works out where things stand in the single-row lane by adding up widths, without asking a view.
 * Metrics and lead items give the starting x, and one walk over the items from there serves both
 * the search by range and the reveal. Nothing is kept between calls, so a result holds just for
 * the items, lead items and metrics passed in, which must be those the lane shows.
 */
#include "TavloPanelUI/Shelf/ShelfLane.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloPanelUI/Controller/PanelController.h"

#include <algorithm>
#include <variant>

namespace tavlo::ShelfLane {

Metrics metrics(ClipCardDensity density, TavloTextScale scale)
{
    // Width and height follow the text scale; gap and radius are used as the preset has them.
    const TavloLayout::Card& preset = card(density);
    return {scaledMetric(scale, preset.size.width), scaledMetric(scale, preset.size.height), preset.gap, preset.radius,
            density == ClipCardDensity::gallery ? 2 : 1};
}

double queueTrayWidth(std::int64_t remaining)
{
    // 1 entry gives 72, raised to 128; 2 give 134, 3 give 196, and 4 or more give 258.
    const std::int64_t shown = std::clamp<std::int64_t>(remaining, 1, 4);
    return std::max(128.0, 62.0 * static_cast<double>(shown) + 10);
}

LeadItems leadItems(const PanelController& controller)
{
    const PanelModel& panel = *controller.app->panel;
    LeadItems lead{.code = panel.oneTimeCode.get().has_value(), .ghost = panel.ghost.get().has_value()};
    // A queue in another phase with nothing left yields 0, not an empty value, so its tray still
    // takes up room.
    if (const std::shared_ptr<QueueModel>& queue = controller.app->queue;
        queue && !std::holds_alternative<QueuePhase::None>(queue->phase().value))
        lead.queueRemaining = static_cast<std::int64_t>(queue->remainingEntries().size());
    return lead;
}

double leadingOffset(const LeadItems& lead, const Metrics& metrics)
{
    // With a code card, 2 entries queued and a gap of 10: 12 + (96 + 10) + (134 + 10) = 262.
    double x = inset;
    if (lead.code)
        x += codeCardWidth + metrics.gap;
    if (lead.queueRemaining)
        x += queueTrayWidth(*lead.queueRemaining) + metrics.gap;
    if (lead.ghost)
        x += metrics.cardWidth + metrics.gap;
    return x;
}

void forEachCardSpan(const ClipAreaItemList& items, double leadingOffset, const Metrics& metrics,
                     const std::function<bool(const ClipID&, double minX, double maxX)>& visitor)
{
    double x = leadingOffset;
    for (const ClipAreaItem& item : items) {
        const auto* clip = std::get_if<ClipAreaItem::Clip>(&item.item);
        const bool isCard = clip != nullptr || std::holds_alternative<ClipAreaItem::SnippetMatch>(item.item);
        const double width = isCard ? metrics.cardWidth : dividerWidth;
        // Snippets and dividers move x on but are not visited. From 12 with a gap of 10 and cards
        // of 200, a day takes 12 to 36 and the clip after it is visited with 46 and 246.
        if (clip != nullptr && !visitor(clip->summary.id, x, x + width))
            return;
        x += width + metrics.gap;
    }
}

std::vector<ClipID> cardFrames(const ClipAreaItemList& items, double leadingOffset, const Metrics& metrics, double minX, double maxX)
{
    std::vector<ClipID> ids;
    forEachCardSpan(items, leadingOffset, metrics, [&](const ClipID& id, double start, double end) {
        // Starts only grow along the lane, so no later card can meet the range.
        if (start > maxX)
            return false;
        if (end >= minX)
            ids.push_back(id);
        return true;
    });
    return ids;
}

Reveal reveal(const ClipAreaItemList& items, double leadingOffset, const Metrics& metrics, const ClipID& clip, ScrollState state)
{
    if (metrics.rows > 1)
        return {Reveal::Kind::itemID, 0};
    // Stays empty if the clip is not met, which is different from a found clip that needs no
    // scrolling.
    std::optional<Reveal> found;
    forEachCardSpan(items, leadingOffset, metrics, [&](const ClipID& id, double minX, double maxX) {
        if (id != clip)
            return true;
        // With offset 300 and container 800, a card starting at 320 is nearer than 336 and scrolls
        // to 284; one ending at 1100 is past 1064 and scrolls to 336. The leading edge is tested
        // first, so it wins for a card too wide for both margins.
        if (minX < state.offset + revealMargin)
            found = Reveal{Reveal::Kind::offset, std::max(minX - revealMargin, 0.0)};
        else if (maxX > state.offset + state.container - revealMargin)
            found = Reveal{Reveal::Kind::offset, maxX - state.container + revealMargin};
        else
            found = Reveal{};
        return false;
    });
    return found.value_or(Reveal{Reveal::Kind::itemID, 0});
}

} // namespace tavlo::ShelfLane
