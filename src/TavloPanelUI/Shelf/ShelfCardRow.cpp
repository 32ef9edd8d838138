/*
 * Puts together the scrolling lane of cards and the ribbon under it, and links the parts that
 * scroll it or follow its position. `body` keeps one scroller, one observable scroll geometry and
 * one label state for the row's life and hands them to the parts that need them. Focus reveals and
 * scope changes move the lane through the scroller, while the marquee and the reveal closure read
 * the geometry when called. The fades and the ribbon observe the geometry themselves, so scrolling
 * redraws them without evaluating the whole row.
 */
#include "TavloPanelUI/Shelf/ShelfCardRow.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloPanelUI/EdgeFadeMask.h"
#include "TavloPanelUI/FocusRevealer.h"
#include "TavloPanelUI/NewClipsPill.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/RibbonDayLabels.h"
#include "TavloPanelUI/Shelf/ShelfCardStack.h"
#include "TavloPanelUI/Shelf/ShelfLane.h"
#include "TavloPanelUI/Shelf/ShelfMarquee.h"
#include "TavloPanelUI/Shelf/ShelfRibbon.h"
#include "TavloSupport/TimeSource.h"

#include <limits>

namespace tavlo {
namespace {

// Kept by the row for its whole life.
struct RowMemory {
    // Held by shared pointers, so the copy of the memory that `body` takes and every closure made
    // from it reach the same three objects.
    std::shared_ptr<ui::LazyRowListScroller> position = std::make_shared<ui::LazyRowListScroller>();
    std::shared_ptr<Observable<ShelfLane::ScrollState>> geometry = std::make_shared<Observable<ShelfLane::ScrollState>>();
    std::shared_ptr<RibbonDayLabels::Showing> labels = std::make_shared<RibbonDayLabels::Showing>();
};

// What reads the scroll geometry: the fades over the lane.
struct LaneFades {
    std::shared_ptr<Observable<ShelfLane::ScrollState>> geometry;

    ui::View body(ui::Context& context) const
    {
        // Observed here and not in `ShelfCardRow::body`, which reads the geometry only inside
        // closures. Observing it there would rebuild the lane on every scroll step.
        context.observe(*geometry);
        const ShelfLane::ScrollState state = geometry->get();
        return EdgeFadeMask::lane(state.offset, state.content, state.container);
    }
    // Compares the pointers and not the geometry behind them, so rebuilding the row leaves this
    // view equal; its updates come from the observation.
    bool operator==(const LaneFades&) const = default;
};

// The ribbon with the day labels over it, the other reader of the scroll geometry.
struct ShelfRibbonHost {
    std::shared_ptr<Observable<ShelfLane::ScrollState>> geometry;
    std::shared_ptr<PanelController> controller;
    ClipCardDensity density = ClipCardDensity::comfortable;
    std::shared_ptr<RibbonDayLabels::Showing> labels;

    ui::View body(ui::Context& context) const
    {
        context.observe(*geometry);
        const ShelfLane::ScrollState state = geometry->get();
        return ui::View(ShelfRibbon{state})
            .overlay(ui::View(RibbonDayLabels{controller, state, density, labels}).offset(0, -4), ui::Alignment::bottom);
    }
    bool operator==(const ShelfRibbonHost&) const = default;
};

} // namespace

ui::View ShelfCardRow::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.newClipCount);
    context.observe(panel.panelScope);
    // Whether the cards follow the keyboard (their accessibility below).
    context.observe(panel.lift);
    context.observe(panel.overlay);
    const RowMemory memory = *context.state(RowMemory{});

    const std::shared_ptr<PanelController> owner = controller;
    const std::shared_ptr<ui::LazyRowListScroller> position = memory.position;
    const std::shared_ptr<Observable<ShelfLane::ScrollState>> geometry = memory.geometry;
    const ClipCardDensity shown = density;
    // The closure looks up the items, the metrics and the scroll position when it is called, so it
    // plans against the current list. Density and scale are fixed in it, and a new run of `body`
    // makes a new closure for changed ones.
    const auto reveal = [owner, position, geometry, shown, scale, locale](const ClipID& clip) {
        const ShelfLane::Metrics metrics = ShelfLane::metrics(shown, scale);
        const auto items = owner->clipAreaItems(owner->platform().time->now().milliseconds, locale);
        const ShelfLane::Reveal plan =
            ShelfLane::reveal(*items, ShelfLane::leadingOffset(ShelfLane::leadItems(*owner), metrics), metrics, clip, geometry->get());
        // A plan with an offset moves the lane straight there, and one with an item id leaves
        // finding the position to the list. For any other kind the lane stays where it is.
        if (plan.kind == ShelfLane::Reveal::Kind::offset)
            position->setOffset(plan.offset);
        else if (plan.kind == ShelfLane::Reveal::Kind::itemID)
            position->scrollTo(clip.uuid().uuidString());
    };
    const auto onScroll = [owner, labels = memory.labels, shown](bool byUser) { RibbonDayLabels::reveal(owner, labels, shown, byUser); };
    // The band is drawn over the part of the lane that shows; the cards lie along the scrolled
    // content, measured from its leading edge.
    const bool rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    const auto spanning = [owner, geometry, shown, scale, locale, rightToLeft](double minX, double maxX) {
        const ShelfLane::Metrics metrics = ShelfLane::metrics(shown, scale);
        const auto items = owner->clipAreaItems(owner->platform().time->now().milliseconds, locale);
        const ShelfLane::ScrollState lane = geometry->get();
        // In a right-to-left layout the band is mirrored, and its ends swap so that `from` stays
        // the smaller one. In a lane 800 wide, a band from 100 to 300 becomes 500 to 700, and with
        // the lane scrolled by 1000 the cards are looked up from 1500 to 1700.
        const double from = rightToLeft ? lane.container - maxX : minX;
        const double to = rightToLeft ? lane.container - minX : maxX;
        return ShelfLane::cardFrames(*items, ShelfLane::leadingOffset(ShelfLane::leadItems(*owner), metrics), metrics, from + lane.offset,
                                     to + lane.offset);
    };

    // A change of scope sends the lane back to its start, because an offset into the previous list
    // means nothing in the new one.
    ui::View lane =
        ui::View(ShelfCardStack{controller, density, position, geometry, onScroll})
            .mask(ui::View(LaneFades{geometry}))
            .background(FocusRevealer{controller, reveal, [position](const std::string& itemID) { position->scrollTo(itemID); }})
            .onChange(panel.panelScope.get(), [position](const PanelScope&, const PanelScope&) { position->setOffset(0); })
            .modifier(ShelfMarquee{controller, density != ClipCardDensity::gallery, spanning});
    // Added after the fade mask, so the pill is not faded along with the cards at the lane's edge.
    if (panel.newClipCount.get() >= 1)
        lane = lane.overlay(ui::View(NewClipsPill{controller}).padding(ui::EdgeInsets{.leading = pillInset}).transition({0, -4}),
                            ui::Alignment::leading);
    // The cards remain separate accessibility elements inside the row, which is always a list. The
    // keyboard trait is added only while the controller says the clips follow it.
    return ui::VStack(ui::VStackLayout{.spacing = rowSpacing},
                      {lane,
                       ui::View(ShelfRibbonHost{geometry, controller, density, memory.labels})
                           .padding(ui::EdgeInsets{.leading = ShelfLane::inset, .trailing = ShelfLane::inset})})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityAddTraits(controller->clipsFollowKeyboard() ? ui::AccessibilityTraits::list | ui::AccessibilityTraits::followsKeyboard
                                                                  : ui::AccessibilityTraits(ui::AccessibilityTraits::list))
        .accessibilityLabel(PanelUIStrings::areaLabel(locale))
        .testTag("shelf.cards");
}

} // namespace tavlo
