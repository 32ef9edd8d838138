/*
 * Turns the controller's clip-area items into a lazily built list and scrolls it to the focused
 * clip. PaletteList decides between the empty state and the list, and adds the pill and the
 * reveal; PaletteRowStack makes the source that answers the list's questions about each row by
 * index. Both work from fixed heights, so the arithmetic of the reveal and the lengths given by
 * the source must agree. The two share the scroller and the viewport box: the source writes the
 * box as the list scrolls, and the reveal reads it.
 */
#include "TavloPanelUI/Palette/PaletteList.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Animation/AsymmetricTransition.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Clips/ClipAreaEmptyState.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloPanelUI/Shelf/DockMotion.h"
#include "TavloPanelUI/FocusRevealer.h"
#include "TavloPanelUI/Palette/GhostRow.h"
#include "TavloPanelUI/NewClipsPill.h"
#include "TavloPanelUI/Palette/PaletteRow.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Snippets/SnippetRow.h"
#include "TavloPanelUI/VisibleClipsReport.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <limits>
#include <variant>

namespace tavlo {
namespace {

constexpr const char* listGhostRowID = "ghost";
// Until the first layout tells the list its height, it builds the rows a palette of this height
// would show.
constexpr double listAssumedListHeight = 420;
// A clip row costs far more to build than to keep: the list builds this many rows beyond each
// edge of what shows, so that typing and a fast wheel build little that is not seen, while a
// short scroll finds the next rows ready.
constexpr double listRowsBuiltAhead = 2;

// Clips and snippets share the height of a clip row; day labels and the best-match label take the
// label height. The list's layout and revealClip both measure with this, so a row drawn at another
// height would put every position after it out of step.
double itemHeight(const ClipAreaItem& item, double rowHeight)
{
    return std::holds_alternative<ClipAreaItem::Clip>(item.item) || std::holds_alternative<ClipAreaItem::SnippetMatch>(item.item)
        ? rowHeight
        : PaletteList::labelRowHeight;
}

// The text sits at the bottom of the row, 8 points above its edge, and so nearer to the rows it
// heads than to those before it.
ui::View labelRow(std::string text)
{
    return ui::Text(std::move(text))
        .modifier(tavloFont(TavloFont::sectionHeader))
        .foregroundStyle(TavloColor::textSecondary())
        .lineLimit(1)
        .padding(ui::EdgeInsets{.leading = 14, .bottom = 8})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(),
                               .minHeight = PaletteList::labelRowHeight,
                               .alignment = ui::Alignment::bottomLeading})
        .accessibilityAddTraits(ui::AccessibilityTraits::header);
}

// Makes the view for one item according to the type it holds.
ui::View itemRow(const std::shared_ptr<PanelController>& controller, const ClipAreaItem& item, bool isCompact, const Locale& locale)
{
    return std::visit(
        [&](const auto& value) -> ui::View {
            using T = std::decay_t<decltype(value)>;
            // The last branch has no test of its own: whatever is not a day, the best-match label
            // or a clip is taken as a snippet match. A new kind of item needs its own branch here
            // and a decision in itemHeight.
            if constexpr (std::is_same_v<T, ClipAreaItem::Day>)
                return labelRow(value.title);
            else if constexpr (std::is_same_v<T, ClipAreaItem::BestMatchLabel>)
                return labelRow(PanelUIStrings::areaBestMatch(locale));
            else if constexpr (std::is_same_v<T, ClipAreaItem::Clip>)
                return PaletteRowCell{controller, value.summary, isCompact};
            else
                return SnippetRow{controller, value.snippet, isCompact};
        },
        item.item);
}

// Rows joining the list fade in as they drop into place, and leaving it they only fade; under
// reduce motion they only fade both ways.
ui::View withRowTransition(ui::View row, bool reduceMotion)
{
    // The negative offset starts an entering row 8 points above its place. The empty offset for
    // leaving means that it fades without moving.
    return reduceMotion ? row.transition() : ui::asymmetricTransition(std::move(row), {0, -PaletteList::rowEntryDrop}, {});
}

// The rows' source, kept while the items, the ghost and the heights stay the same, so the list keeps
// every built row.
struct SourceMemo {
    // Compared by pointer, not by content: the source is kept only as long as the controller hands
    // out the same list object.
    std::shared_ptr<const ClipAreaItemList> items;
    std::optional<SkippedCopy> ghost;
    double rowHeight = 0;
    // The identifier stands for the whole locale in the comparison.
    std::string locale;
    bool reduceMotion = false;
    std::shared_ptr<const ui::LazyRowSource> source;
};

} // namespace

// Asks the row itself, so the list's arithmetic and the drawn row use one number.
double PaletteList::rowHeight(TavloTextScale scale, bool isCompact)
{
    return PaletteRow::height(scale, isCompact);
}

// Walks the items from the top, adding up heights until it meets the clip, so the cost grows with
// the clip's position. No row has to be built for this.
PaletteList::Reveal PaletteList::revealClip(const ClipAreaItemList& items, bool hasGhost, double rowHeight, const ClipID& clip,
                                            ScrollState viewport)
{
    // Content starts below the inset, and below the ghost row if there is one: 6 without a ghost,
    // 6 + 44 = 50 with it.
    double y = topInset + (hasGhost ? GhostRow::height : 0);
    for (const ClipAreaItem& item : items) {
        const double height = itemHeight(item, rowHeight);
        const auto* shown = std::get_if<ClipAreaItem::Clip>(&item.item);
        if (shown == nullptr || shown->summary.id != clip) {
            y += height;
            continue;
        }
        // True also for a clip cut off by the top edge. With rows of 44 after one day label, the
        // third clip lies at 6 + 28 + 88 = 122; seen from offset 200, the list goes to 122 - 28 =
        // 94. The lower limit of 0 serves a clip at the very top, where 6 - 28 would be negative.
        if (viewport.offset > y)
            return {Reveal::Kind::offset, std::max(y - labelRowHeight, 0.0)};
        // Scrolls just far enough to show the clip's bottom edge. A clip at 474 with height 44
        // ends at 518, so a visible part of 420 at offset 0 moves to 98.
        if (y + height > viewport.offset + viewport.container)
            return {Reveal::Kind::offset, y + height - viewport.container};
        // The default Reveal means that the clip is wholly in view and nothing scrolls.
        return {};
    }
    // The walk ended without finding the clip, so no offset can be worked out and the caller
    // scrolls by the row's id instead.
    return {Reveal::Kind::rowID, 0};
}

std::vector<ClipID> PaletteList::visibleClipIDs(const std::vector<std::string>& rowIDs)
{
    std::vector<ClipID> clips;
    for (const std::string& id : rowIDs) {
        // Clip rows are identified by their UUID as text, so an id that does not parse, such as
        // that of the ghost row, is skipped.
        if (const std::optional<UUID> uuid = UUID::parse(id))
            clips.emplace_back(*uuid);
    }
    return clips;
}

ui::View PaletteRowStack::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    PanelModel& panel = *controller->app->panel;
    // These are observed by hand because the items are fetched through the controller below. A
    // change to any of them runs this body again.
    context.observe(panel.results);
    context.observe(panel.snippetResults);
    context.observe(panel.bestMatch);
    context.observe(panel.pinnedSectionRange);
    context.observe(panel.ghost);
    context.observe(panel.queryText);
    context.observe(panel.panelScope);
    context.observe(panel.phase);

    // The current time and the locale are passed in along with the request for the items.
    const std::shared_ptr<const ClipAreaItemList> items =
        controller->clipAreaItems(controller->platform().time->now().milliseconds, locale);
    // The report and the memo are kept as state, so both outlast a single evaluation. The memo
    // could not save any work otherwise.
    const std::shared_ptr<VisibleClipsReport> report = *context.state(std::make_shared<VisibleClipsReport>(controller));
    const std::optional<SkippedCopy> ghost = panel.ghost.get();
    const double height = PaletteList::rowHeight(scale, isCompact);
    const std::shared_ptr<SourceMemo> memo = *context.state(std::make_shared<SourceMemo>());
    // Every value that the source's functions capture and that can alter a row has to be compared
    // here, or the list would go on showing rows made from the old one. Density and text scale are
    // compared through the row height they give.
    if (!memo->source || memo->items != items || memo->ghost != ghost || memo->rowHeight != height || memo->locale != locale.identifier()
        || memo->reduceMotion != reduceMotion) {
        // A new source extends the old one only if nothing but the items changed and these grew
        // from the former list. The memo's source is tested first because a fresh memo has no
        // items to compare with.
        auto source = std::make_shared<ui::LazyRowSource>();
        // A page appended to the items leaves the rows listed before as they were: the list keeps
        // them, and places only the page.
        if (memo->source && memo->ghost == ghost && memo->rowHeight == height && memo->locale == locale.identifier()
            && memo->reduceMotion == reduceMotion && items->grewFrom(*memo->items))
            source->extends = memo->source;
        // The ghost takes index 0 and moves the items down by one. With a ghost and five items
        // there are six rows, and row 3 is item 2. Each function below has to subtract this lead
        // before it reads the items.
        const std::size_t lead = ghost ? 1 : 0;
        source->count = items->size() + lead;
        // The functions share ownership of the items, so the source can still answer for its rows
        // after the controller has moved on to a newer list.
        source->lengthOf = [items, lead, height](std::size_t index) {
            return index < lead ? GhostRow::height : itemHeight((*items)[index - lead], height);
        };
        // The reveal scrolls to a row by these ids, and the report of visible clips parses them,
        // so a clip's id must remain its UUID text.
        source->idOf = [items, lead](std::size_t index) {
            return index < lead ? std::string(listGhostRowID) : (*items)[index - lead].id();
        };
        // The clips are the list's items; a screen reader counts those not built too.
        source->listItemsIn = [items, lead](std::size_t index) -> std::size_t {
            return index >= lead && std::holds_alternative<ClipAreaItem::Clip>((*items)[index - lead].item) ? 1 : 0;
        };
        // Everything is captured by value, since the list calls this after the body has returned.
        // The ghost may be dereferenced because an index below the lead exists only when there is
        // one. The ghost row is returned without the row transition.
        source->rowAt = [controller = controller, items, lead, ghost, compact = isCompact, locale,
                         reduceMotion](std::size_t index) -> ui::View {
            if (index < lead)
                return GhostRow{controller, *ghost};
            return withRowTransition(itemRow(controller, (*items)[index - lead], compact, locale), reduceMotion);
        };
        // Runs when a row is built, which the overscan brings about before the row is seen. Only
        // clip rows pass their id to loadMore; the ghost, the labels and the snippets do not.
        source->onRowBuilt = [panel = controller->app->panel, items, lead](std::size_t index) {
            if (index < lead)
                return;
            if (const auto* clip = std::get_if<ClipAreaItem::Clip>(&(*items)[index - lead].item))
                panel->loadMore(clip->summary.id);
        };
        source->onVisibleIDsChange = [report](const std::vector<std::string>& ids) { report->rowsShown(ids); };
        // Changes the state inside the shared box instead of replacing the box, so PaletteList's
        // reveal sees the new geometry through its own pointer.
        source->onGeometryChange = [viewport = viewport](const ui::LazyRowListGeometry& geometry) {
            viewport->state = {geometry.offset, geometry.visibleLength};
        };
        *memo = SourceMemo{items, ghost, height, locale.identifier(), reduceMotion, std::move(source)};
    }
    // The overscan is given in points: two rows of 44 make 88 beyond each edge.
    return VisibleClipsReport::repeatedOnAppearing(
        ui::LazyRowList(
            memo->source,
            {.startInset = PaletteList::topInset, .assumedVisibleLength = listAssumedListHeight, .overscan = listRowsBuiltAhead * height},
            position),
        report);
}

ui::View PaletteList::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    PanelModel& panel = *controller->app->panel;
    // There may be no preferences; the rows then have the standard density.
    const std::shared_ptr<Preferences> preferences = controller->app->preferences;
    if (preferences)
        context.observe(preferences->paletteRowDensity);
    // What the empty state's kind reads.
    context.observe(panel.results);
    context.observe(panel.snippetResults);
    context.observe(panel.isSearching);
    context.observe(panel.queryText);
    context.observe(panel.panelScope);
    context.observe(panel.oneTimeCode);
    context.observe(panel.issue);
    context.observe(panel.ghost);
    // Whether the clips follow the keyboard (their accessibility below).
    context.observe(panel.lift);
    context.observe(panel.overlay);
    const bool isCompact = preferences && preferences->paletteRowDensity.get() == PaletteRowDensity::compact;

    // Leaves before the list is made, so neither the pill nor the reveal exists while the empty
    // state shows. The observations above must stay ahead of this return, or a change that ends
    // the empty state would not bring the list back.
    if (ClipAreaEmptyState::kind(*controller))
        return ui::View(ClipAreaEmptyState{controller, true})
            .frame(
                ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .maxHeight = std::numeric_limits<double>::infinity()});

    const std::shared_ptr<ui::LazyRowListScroller> scroller = position;
    const std::shared_ptr<ViewportBox> box = viewport;
    const std::shared_ptr<PanelController> owner = controller;
    const double height = rowHeight(scale, isCompact);
    // Fetches the items and the ghost when it is called, not when the body runs, so the plan fits
    // the list as it is at that moment. The height and the locale are those of this evaluation.
    const auto reveal = [owner, scroller, box, height, locale](const ClipID& clip) {
        const auto items = owner->clipAreaItems(owner->platform().time->now().milliseconds, locale);
        const Reveal plan = revealClip(*items, owner->app->panel->ghost.get().has_value(), height, clip, box->state);
        // A plan of kind none matches neither branch and leaves the scroll position alone.
        if (plan.kind == Reveal::Kind::offset)
            scroller->setOffset(plan.offset);
        else if (plan.kind == Reveal::Kind::rowID)
            scroller->scrollTo(clip.uuid().uuidString());
    };
    // The revealer sits in the background, where it takes no room in the layout. It gets one
    // function for clips, which plans the offset, and one for other items, which scrolls by id.
    ui::View list =
        ui::View(PaletteRowStack{controller, isCompact, position, viewport})
            .background(FocusRevealer{controller, reveal, [scroller](const std::string& itemID) { scroller->scrollTo(itemID); }})
            .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(),
                                   .maxHeight = std::numeric_limits<double>::infinity(),
                                   .alignment = ui::Alignment::top});
    // Clips captured while the panel is open wait behind the pill, over the top of the list.
    context.observe(panel.newClipCount);
    // The overlay is added only while clips are waiting, and it lies on top of the rows, so they
    // do not move when it comes or goes.
    if (panel.newClipCount.get() >= 1)
        list = list.overlay(ui::View(NewClipsPill{controller}).padding(ui::EdgeInsets{.top = 8}).transition({0, -4}), ui::Alignment::top);
    // The motion is given the id of the first result, or none when there are no results. Only that
    // id is taken out of the results.
    return list
        .modifier(DockMotion{controller, panel.results.read([](const std::vector<ClipSummary>& results) {
                                 return results.empty() ? std::nullopt : std::optional(results.front().id);
                             })})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityAddTraits(controller->clipsFollowKeyboard() ? ui::AccessibilityTraits::list | ui::AccessibilityTraits::followsKeyboard
                                                                  : ui::AccessibilityTraits(ui::AccessibilityTraits::list))
        .accessibilityLabel(PanelUIStrings::areaLabel(locale))
        .testTag("palette.list");
}

} // namespace tavlo
