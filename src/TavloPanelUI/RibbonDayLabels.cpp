/*
 * Shows day names above the ribbon for a short time after a scroll by hand. reveal decides whether
 * a scroll counts, switches the shared Showing on and starts hideLater, which switches it off
 * unless a newer reveal has raised the generation. body observes that flag; while it is set, marks
 * walks the lane to find where each day starts, and placeOnRibbon scales and thins those marks
 * once the ribbon's width is known.
 */
#include "TavloPanelUI/RibbonDayLabels.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/GeometryReader.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <limits>
#include <variant>

namespace tavlo {
namespace {

constexpr Duration hideDelay = Duration::milliseconds(1200);
constexpr Duration keyQuiet = Duration::milliseconds(400);

} // namespace

// Adds up the widths of the items in lane order, so the steps here must match how the lane lays
// them out. Day, card, card, day from offset 0 puts the second mark at one divider, two cards and
// three gaps.
std::vector<RibbonDayLabels::DayMark> RibbonDayLabels::marks(const ClipAreaItemList& items, double leadingOffset,
                                                             const ShelfLane::Metrics& metrics)
{
    std::vector<DayMark> found;
    double x = leadingOffset;
    for (const ClipAreaItem& item : items) {
        if (const auto* day = std::get_if<ClipAreaItem::Day>(&item.item)) {
            found.push_back({day->title, x});
            x += metrics.gap + ShelfLane::dividerWidth;
        } else if (std::holds_alternative<ClipAreaItem::BestMatchLabel>(item.item)) {
            // A best match label takes the same room as a day divider but gets no mark.
            x += metrics.gap + ShelfLane::dividerWidth;
        } else {
            x += metrics.cardWidth + metrics.gap;
        }
    }
    return found;
}

// The marks must come in ascending order, since each is compared with the last one placed. For a
// content width of 3000 and a ribbon of 600, marks at 0, 200, 1500 and 2950 scale to 0, 40, 300
// and 590: 40 is dropped as too close to 0, and 590 is pulled back to 536.
std::vector<RibbonDayLabels::DayMark> RibbonDayLabels::placeOnRibbon(const std::vector<DayMark>& marks, double contentWidth,
                                                                     double ribbonWidth)
{
    std::vector<DayMark> placed;
    // Guards the division below, and covers a lane or ribbon that has no width yet.
    if (contentWidth <= 0 || ribbonWidth <= 0)
        return placed;
    // On a ribbon narrower than the spacing this is 0, so every mark lands at 0 and just the first
    // is kept.
    const double last = std::max(ribbonWidth - spacing, 0.0);
    for (const DayMark& mark : marks) {
        const double position = std::min(std::max(mark.x / contentWidth * ribbonWidth, 0.0), last);
        if (placed.empty() || position - placed.back().x >= spacing)
            placed.push_back({mark.label, position});
    }
    return placed;
}

void RibbonDayLabels::reveal(const std::shared_ptr<PanelController>& controller, const std::shared_ptr<Showing>& showing,
                             ClipCardDensity density, bool byUser)
{
    if (density == ClipCardDensity::gallery || !byUser)
        return;
    // A scroll this soon after a key is treated as the key's doing and shows nothing. With no key
    // recorded the check passes, and at exactly 400 ms the labels show again.
    if (const std::optional<Duration> lastKey = controller->lastKeyAt; lastKey && controller->platform().clock.now() - *lastKey < keyQuiet)
        return;
    showing->isShowing.set(true);
    // Each reveal starts its own timer with a new number. Reveals at 0 s and 0.5 s get 1 and 2:
    // the first timer wakes at 1.2 s, finds 2 and leaves the labels, and the second hides them at
    // 1.7 s.
    spawnDetached(controller->platform().main, hideLater(controller, showing, ++showing->generation));
}

// The parameters are taken by value because the coroutine goes on after reveal has returned;
// references to the caller's pointers could dangle across the sleep.
Task<void> RibbonDayLabels::hideLater(std::weak_ptr<PanelController> controller, std::weak_ptr<Showing> showing, std::uint64_t generation)
{
    const std::shared_ptr<PanelController> alive = controller.lock();
    if (!alive)
        co_return;
    const PanelTiming::Sleep sleep = alive->timing.sleep;
    const bool slept = co_await sleep(hideDelay);
    // A later reveal took over the hiding; a sleep cut short hides nothing.
    if (const std::shared_ptr<Showing> still = showing.lock(); still && slept && still->generation == generation)
        still->isShowing.set(false);
}

ui::View RibbonDayLabels::body(ui::Context& context) const
{
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    context.observe(showing->isShowing);
    const bool isShowing = showing->isShowing.get();
    std::vector<DayMark> lane;
    // While hidden the lane stays empty, which saves the walk over the items and also removes the
    // labels, so the fade out runs on their transition.
    if (isShowing) {
        const ShelfLane::Metrics metrics = ShelfLane::metrics(density, scale);
        const auto items = controller->clipAreaItems(controller->platform().time->now().milliseconds, context.environment(ui::env::locale));
        lane = marks(*items, ShelfLane::leadingOffset(ShelfLane::leadItems(*controller), metrics), metrics);
    }
    const double content = state.content;
    const ui::Animation motion = (isShowing ? TavloMotion::fadeIn() : TavloMotion::fadeOut()).animation(reduceMotion);
    // The lane and content width are captured by value, as the closure needs the ribbon's size and
    // gets it only at layout.
    return ui::View(ui::GeometryReader([lane, content](ui::Size size) {
               std::vector<ui::View> labels;
               for (const DayMark& mark : placeOnRibbon(lane, content, size.width))
                   labels.push_back(ui::Text(mark.label)
                                        .modifier(tavloFont(TavloFont::meta))
                                        .foregroundStyle(TavloColor::textSecondary())
                                        .lineLimit(1)
                                        .fixedSize()
                                        .offset(mark.x, 0)
                                        .transition()
                                        .testTag("shelf.dayLabel"));
               return ui::ZStack(ui::Alignment::topLeading, std::move(labels));
           }))
        .frame(ui::FixedFrame{.height = height})
        .animation(motion, isShowing)
        .allowsHitTesting(false)
        .accessibilityHidden(true);
}

} // namespace tavlo
