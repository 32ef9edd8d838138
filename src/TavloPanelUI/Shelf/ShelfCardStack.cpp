/*
 * Turns the clip-area items and lead items into one lazy list source and keeps it in view state.
 * Each evaluation of the body observes the panel and the queue and gathers what the lane depends
 * on into a memo; a new source is built when that differs from the kept memo, otherwise the list
 * gets the same source again. The source's closures share one vector of entries, whose item
 * pointers reach into the item list, so the list has to live as long as the source. Page loading
 * and the visibility and geometry reports run from the source's callbacks, outside the body.
 */
#include "TavloPanelUI/Shelf/ShelfCardStack.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/State.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloPanelUI/Clips/CodeSlotCard.h"
#include "TavloPanelUI/Shelf/DockMotion.h"
#include "TavloPanelUI/Shelf/GhostCard.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelRegionModifier.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Queue/QueueTray.h"
#include "TavloPanelUI/Shelf/ShelfCard.h"
#include "TavloPanelUI/Shelf/ShelfDayDivider.h"
#include "TavloPanelUI/Snippets/SnippetCard.h"
#include "TavloPanelUI/VisibleClipsReport.h"
#include "TavloSupport/TimeSource.h"

#include <variant>

namespace tavlo {
namespace {

// One entry of the lane: a lead item or a clip-area item.
struct LaneEntry {
    enum class Lead { code, queue, ghost };
    // The item pointer is not owned: it points into the ClipAreaItemList the entries were made
    // from, and dangles once that list is released.
    std::variant<Lead, const ClipAreaItem*> what;
};

bool isDivider(const ClipAreaItem& item)
{
    return std::holds_alternative<ClipAreaItem::Day>(item.item) || std::holds_alternative<ClipAreaItem::BestMatchLabel>(item.item);
}

// What the lane is built from, kept while it stays the same so every built entry is kept.
struct LaneMemo {
    // Compared by pointer, so a new list with equal contents still counts as a change and rebuilds
    // the source.
    std::shared_ptr<const ClipAreaItemList> items;
    ShelfLane::LeadItems lead;
    // `lead.code` says just that a code is there. Comparing the clip itself rebuilds the lane when
    // one code replaces another; `ghost` does the same for the skipped copy.
    std::optional<ClipSummary> code;
    std::optional<SkippedCopy> ghost;
    ShelfLane::Metrics metrics;
    ClipCardDensity density = ClipCardDensity::comfortable;
    std::string locale;
    bool reduceMotion = false;
    ui::LayoutDirection direction = ui::LayoutDirection::leftToRight;
    // Result of the other fields, so not compared with them. It is null in a fresh memo and in
    // `wanted` until laneSource has run.
    std::shared_ptr<const ui::LazyRowSource> source;

    bool matches(const LaneMemo& other) const
    {
        // Testing `source` first makes a fresh memo match nothing, so the first evaluation always
        // builds. A field that changes how a row looks or measures has to be in this list, or the
        // lane would keep drawing the old rows.
        return source && items == other.items && lead == other.lead && code == other.code && ghost == other.ghost
            && metrics == other.metrics && density == other.density && locale == other.locale && reduceMotion == other.reduceMotion
            && direction == other.direction;
    }
};

// The lead items, then the clip-area items; the gallery's two rows leave the dividers out.
std::shared_ptr<std::vector<LaneEntry>> laneEntries(const LaneMemo& wanted, bool gallery)
{
    // The lead items go in the same order and under the same conditions as in
    // ShelfLane::leadingOffset, which places the first item behind them. Change both together.
    auto entries = std::make_shared<std::vector<LaneEntry>>();
    if (wanted.lead.code)
        entries->push_back({LaneEntry::Lead::code});
    // Tests that a count is present, not its value: a queue with 0 entries remaining still gets
    // its tray.
    if (wanted.lead.queueRemaining)
        entries->push_back({LaneEntry::Lead::queue});
    if (wanted.lead.ghost)
        entries->push_back({LaneEntry::Lead::ghost});
    for (const ClipAreaItem& item : *wanted.items) {
        // Takes the address of the element in the shared list, which is why the loop variable must
        // stay a reference. For day, clip, clip the gallery gets two entries and the single row
        // three.
        if (!gallery || !isDivider(item))
            entries->push_back({&item});
    }
    return entries;
}

// The length along the lane without the gap, which the list adds as spacing. These widths must
// agree with ShelfLane::leadingOffset and forEachCardSpan, otherwise reveals and the rubber band
// would aim beside the cards. For the code card that means CodeSlotCard::width has to equal
// ShelfLane::codeCardWidth.
double laneEntryLength(const LaneEntry& entry, const ShelfLane::Metrics& metrics, const ShelfLane::LeadItems& lead)
{
    if (const auto* leadItem = std::get_if<LaneEntry::Lead>(&entry.what)) {
        switch (*leadItem) {
        case LaneEntry::Lead::code:
            return CodeSlotCard::width;
        case LaneEntry::Lead::queue:
            // An entry for the tray exists only with a count, so the fallback is not reached from
            // this lane; it would give the narrowest tray, 128.
            return ShelfLane::queueTrayWidth(lead.queueRemaining.value_or(0));
        case LaneEntry::Lead::ghost:
            break;
        }
        return metrics.cardWidth;
    }
    return isDivider(*std::get<const ClipAreaItem*>(entry.what)) ? ShelfLane::dividerWidth : metrics.cardWidth;
}

// Lead items have fixed ids, so the tray remains the same row when its count goes from 3 to 2 and
// a new source replaces the old one.
std::string laneEntryID(const LaneEntry& entry)
{
    if (const auto* leadItem = std::get_if<LaneEntry::Lead>(&entry.what))
        return *leadItem == LaneEntry::Lead::code ? "code" : *leadItem == LaneEntry::Lead::queue ? "queue" : "ghost";
    return std::get<const ClipAreaItem*>(entry.what)->id();
}

// Builds the view of one lane entry; copied into the lane's source, so it holds what it draws.
struct LaneCellMaker {
    std::shared_ptr<PanelController> owner;
    std::optional<ClipSummary> code;
    std::optional<SkippedCopy> ghost;
    ClipCardDensity density = ClipCardDensity::comfortable;
    ShelfLane::Metrics metrics;
    // A copy, because the body has just a reference from the context while the cell maker lives on
    // in the source. The memo compares the locale by its identifier.
    Locale locale;
    bool gallery = false;
    bool reduceMotion = false;
    ui::LayoutDirection direction = ui::LayoutDirection::leftToRight;

    ui::View operator()(const LaneEntry& entry) const
    {
        const auto* leadItem = std::get_if<LaneEntry::Lead>(&entry.what);
        const ui::View view = leadItem ? leadView(*leadItem) : itemView(*std::get<const ClipAreaItem*>(entry.what));
        // The transition is fixed when the row is built, so reduced motion and layout direction
        // are part of the memo.
        return gallery ? view : DockMotion::arrivalTransition(reduceMotion, direction).apply(view);
    }

    ui::View leadView(LaneEntry::Lead lead) const
    {
        switch (lead) {
        case LaneEntry::Lead::code:
            // Dereferenced without a check: a code entry is made only when `lead.code` is set, and
            // the body takes that flag and this clip from the same panel value in one evaluation.
            // The ghost below relies on the same pairing.
            return ui::View(CodeSlotCard{owner, *code, density})
                .frame(ui::FixedFrame{.height = metrics.cardHeight})
                .modifier(PanelRegionModifier{owner, PanelRegion::codeSlot, metrics.radius});
        case LaneEntry::Lead::queue:
            return ui::View(QueueTray{owner, density}).modifier(PanelRegionModifier{owner, PanelRegion::queueTray, metrics.radius});
        case LaneEntry::Lead::ghost:
            break;
        }
        return GhostCard{owner, *ghost, density};
    }

    ui::View itemView(const ClipAreaItem& item) const
    {
        // The last branch takes whatever the tests above leave, here the snippet match. A further
        // alternative in the item variant would land there too and must have its own test unless
        // it carries a `snippet`.
        return std::visit(
            [&](const auto& value) -> ui::View {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, ClipAreaItem::Day>)
                    return ShelfDayDivider{value.title, metrics.cardHeight};
                else if constexpr (std::is_same_v<T, ClipAreaItem::BestMatchLabel>)
                    return ShelfDayDivider{PanelUIStrings::areaBestMatch(locale), metrics.cardHeight};
                else if constexpr (std::is_same_v<T, ClipAreaItem::Clip>)
                    return ShelfCardCell{owner, value.summary, density};
                else
                    return SnippetCard{owner, value.snippet, density};
            },
            item.item);
    }
};

// The lane's rows over `wanted`: their lengths, ids and views, the page loading as clip cards are
// built, and the reports of what shows and where the lane stands.
std::shared_ptr<const ui::LazyRowSource> laneSource(const ShelfCardStack& stack, const LaneMemo& wanted, const Locale& locale,
                                                    std::shared_ptr<VisibleClipsReport> report)
{
    const bool gallery = wanted.metrics.rows > 1;
    // One vector serves all the closures below, so an index means the same entry for length, id,
    // view and page loading.
    const std::shared_ptr<std::vector<LaneEntry>> entries = laneEntries(wanted, gallery);
    const ShelfLane::Metrics metrics = wanted.metrics;
    auto source = std::make_shared<ui::LazyRowSource>();
    source->count = entries->size();
    source->lengthOf = [entries, metrics, lead = wanted.lead](std::size_t index) {
        return laneEntryLength((*entries)[index], metrics, lead);
    };
    // The clips' cards are the lane's items; a screen reader counts those not built too.
    source->listItemsIn = [entries](std::size_t index) -> std::size_t {
        // get_if yields a pointer to the stored pointer, hence the double dereference. For code,
        // day, clip, clip, snippet the counts are 0, 0, 1, 1, 0.
        const auto* item = std::get_if<const ClipAreaItem*>(&(*entries)[index].what);
        return item != nullptr && std::holds_alternative<ClipAreaItem::Clip>((*item)->item) ? 1 : 0;
    };
    source->idOf = [entries](std::size_t index) { return laneEntryID((*entries)[index]); };
    // `items` is not used in the body of the closure; capturing it keeps the list alive for the
    // pointers in `entries`. The closures that capture `entries` alone depend on this one and
    // onRowBuilt for that.
    source->rowAt = [entries, items = wanted.items,
                     cell = LaneCellMaker{.owner = stack.controller,
                                          .code = wanted.code,
                                          .ghost = wanted.ghost,
                                          .density = stack.density,
                                          .metrics = metrics,
                                          .locale = locale,
                                          .gallery = gallery,
                                          .reduceMotion = wanted.reduceMotion,
                                          .direction = wanted.direction}](std::size_t index) { return cell((*entries)[index]); };
    // Runs for every clip card built, not just the last one, and hands over the card's id so the
    // panel model can tell how far the lane has come. Lead items, dividers and snippets load
    // nothing.
    source->onRowBuilt = [panel = stack.controller->app->panel, entries, items = wanted.items](std::size_t index) {
        if (const auto* item = std::get_if<const ClipAreaItem*>(&(*entries)[index].what))
            if (const auto* clip = std::get_if<ClipAreaItem::Clip>(&(*item)->item))
                panel->loadMore(clip->summary.id);
    };
    source->onVisibleIDsChange = [report](const std::vector<std::string>& ids) { report->rowsShown(ids); };
    source->onGeometryChange = [box = stack.geometry, onScroll = stack.onScroll](const ui::LazyRowListGeometry& lane) {
        // Set before `onScroll` runs, so a callback that reads the box finds the new position. The
        // values follow ScrollState's order: offset, content, container.
        box->set({lane.offset, lane.contentLength, lane.visibleLength});
        if (onScroll)
            onScroll(lane.byUser);
    };
    // The closures above count single entries; the two-row form is put around them here. The
    // explicit conversion gives both arms of the conditional the same type.
    return gallery ? ui::twoRowColumns(std::move(source), metrics.cardHeight, metrics.gap)
                   : std::shared_ptr<const ui::LazyRowSource>(std::move(source));
}

} // namespace

ui::View ShelfCardStack::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    const ui::LayoutDirection direction = context.environment(ui::env::layoutDirection);
    PanelModel& panel = *controller->app->panel;
    // clipAreaItems and leadItems are not handed the context, so the values that should bring a
    // new evaluation are observed here one by one, including those the body does not read itself.
    context.observe(panel.results);
    context.observe(panel.snippetResults);
    context.observe(panel.bestMatch);
    context.observe(panel.pinnedSectionRange);
    context.observe(panel.ghost);
    context.observe(panel.oneTimeCode);
    context.observe(panel.queryText);
    context.observe(panel.panelScope);
    context.observe(panel.phase);
    // Without a queue there is nothing to observe, and leadItems leaves the tray out.
    if (controller->app->queue)
        context.observe(controller->app->queue->state);

    // Gathered anew on each evaluation, with `source` left null. The kept source survives only if
    // clipAreaItems returns the same list object as before.
    LaneMemo wanted{.items = controller->clipAreaItems(controller->platform().time->now().milliseconds, locale),
                    .lead = ShelfLane::leadItems(*controller),
                    .code = panel.oneTimeCode.get(),
                    .ghost = panel.ghost.get(),
                    .metrics = ShelfLane::metrics(density, scale),
                    .density = density,
                    .locale = locale.identifier(),
                    .reduceMotion = reduceMotion,
                    .direction = direction};
    // The state holds a pointer and the memo is overwritten through it, so the state's own value
    // does not change while the body runs. The object made here on later evaluations is dropped in
    // favour of the kept one.
    const std::shared_ptr<LaneMemo> memo = *context.state(std::make_shared<LaneMemo>());
    const std::shared_ptr<VisibleClipsReport> report = *context.state(std::make_shared<VisibleClipsReport>(controller));
    if (!wanted.matches(*memo)) {
        // Has to come before the move: laneSource reads `wanted`, and the memo must receive the
        // source together with the inputs it was built from.
        wanted.source = laneSource(*this, wanted, locale, report);
        *memo = std::move(wanted);
    }
    std::optional<ClipID> firstClip;
    // Reads the memo and not `wanted`, whose list pointer is null once it has been moved from.
    // Dividers and snippets are passed over, so without a clip `firstClip` stays empty.
    for (const ClipAreaItem& item : *memo->items) {
        if (const auto* clip = std::get_if<ClipAreaItem::Clip>(&item.item)) {
            firstClip = clip->summary.id;
            break;
        }
    }
    // The start inset and the gap are the figures ShelfLane::leadingOffset and forEachCardSpan add
    // up, so computed offsets match the single row as laid out here.
    return VisibleClipsReport::repeatedOnAppearing(ui::LazyRowList(memo->source,
                                                                   {.startInset = ShelfLane::inset,
                                                                    .endInset = ShelfLane::inset,
                                                                    .assumedVisibleLength = 1400,
                                                                    .axis = ui::Axis::horizontal,
                                                                    .spacing = memo->metrics.gap},
                                                                   position),
                                                   report)
        .modifier(DockMotion{controller, firstClip});
}

} // namespace tavlo
