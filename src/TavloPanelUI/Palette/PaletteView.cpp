/*
 * Lays out the palette as one column and decides at each redraw how the clip area is split and
 * which bar closes the column. `body` observes the models, builds the fixed rows, and leaves the
 * split to a geometry closure, since only there is the offered width known. That closure asks
 * `showsPane` whether the list shares the area, then `listWidth` for its share. The scroll memory
 * and the width set by a divider drag are kept in the view's state, so they outlast a redraw.
 */
#include "TavloPanelUI/Palette/PaletteView.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/GeometryReader.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ZIndex.h"
#include "Platform/UI/State.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelOverlay.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/Drag/DropRail.h"
#include "TavloPanelUI/Overlays/FilterTray.h"
#include "TavloPanelUI/FooterView.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Overlays/OverlayLayer.h"
#include "TavloPanelUI/Palette/PaletteList.h"
#include "TavloPanelUI/Palette/PaletteStatusRows.h"
#include "TavloPanelUI/PaneDivider.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragArea.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/PanelRegionModifier.h"
#include "TavloPanelUI/Preview/PreviewPane.h"
#include "TavloPanelUI/Query/QueryFieldView.h"
#include "TavloPanelUI/Scope/ScopeBar.h"
#include "TavloPanelUI/SelectionBar.h"
#include "TavloPanelUI/StatusCluster.h"
#include "TavloPanelUI/Query/SuggestionStrip.h"
#include "TavloPanelUI/Shelf/ShelfView.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

constexpr double paletteInfinity = std::numeric_limits<double>::infinity();
constexpr double paletteLiftListOpacity = 0.6;
constexpr double dropRailRowHeight = 36;
// The filter tray's inset over the top of the clip area.
constexpr double trayInset = 12;
constexpr double trayTopInset = 8;
// The query row is drawn over what follows it, so the completions hanging from it cover the scope bar.
constexpr double queryRowZIndex = 2;

ui::View rule()
{
    return ui::Rectangle()
        .fill(TavloColor::lineHairline())
        .frame(ui::FixedFrame{.height = 1})
        .frame(ui::FrameLimits{.maxWidth = paletteInfinity});
}

// Kept by the palette for the list's whole life: its scroll position and last scroll geometry.
struct ListMemory {
    // Both members are shared pointers, so the copy of this struct that `body` takes out of its
    // state still refers to the same scroller and viewport box.
    std::shared_ptr<ui::LazyRowListScroller> position = std::make_shared<ui::LazyRowListScroller>();
    std::shared_ptr<PaletteList::ViewportBox> viewport = std::make_shared<PaletteList::ViewportBox>();
};

} // namespace

double PaletteView::listWidth(double total, std::optional<double> dragListWidth, double paneWidth)
{
    // A drag's width is returned as it is, ahead of the stored pane width and of the limits below.
    if (dragListWidth)
        return *dragListWidth;
    // A total of 1000 gives 400; a total of 700 would give 280 and is raised to 300. The minimum
    // takes over below 750.
    if (paneWidth <= 0)
        return std::max(0.4 * total, minimumListWidth);
    // The first term is what the stored pane width leaves, the second the most the list may take.
    // With a total of 1000 and a pane of 400 they are 599 and 639, so the list gets 599. With a
    // pane of 200 they are 799 and 639, so it gets 639 and the pane keeps 360 beside the divider.
    // The inner maximum of the second term keeps the list at 300 when the area is too narrow for
    // both minimums.
    return std::min(std::max(total - paneWidth - 1, minimumListWidth), std::max(minimumListWidth, total - minimumPaneWidth - 1));
}

// Reads the models without a context and so registers no observation; `body` has to observe every
// value read here, or a change would not redraw the split. The first test skips the width limit:
// at 500 points an open Lift gets its pane, while the preference alone does not.
bool PaletteView::showsPane(const PanelController& controller, double total)
{
    // The pane hosts the open Lift and the snippet editor, which would otherwise have no place.
    if (controller.app->panel->lift.get() || (controller.organization && controller.organization->snippetEditor.get()))
        return true;
    const Preferences& preferences = *controller.app->preferences;
    return preferences.palettePreviewPane.get() && preferences.paletteSize.get() != PaletteSize::compact && total >= minimumPaneRowWidth;
}

ui::View PaletteView::body(ui::Context& context) const
{
    PanelModel& panel = *controller->app->panel;
    // The three palette preferences are read only inside the geometry closure and `showsPane`, so
    // they are observed here on their behalf. `organization` may be null, so each use of it in
    // this view is guarded.
    context.observe(controller->hintsVisible);
    context.observe(panel.lift);
    context.observe(panel.overlay);
    if (controller->organization)
        context.observe(controller->organization->snippetEditor);
    context.observe(panel.selection);
    context.observe(controller->dragState->clips);
    context.observe(controller->pendingLockedDelete);
    context.observe(controller->app->preferences->palettePreviewPane);
    context.observe(controller->app->preferences->paletteSize);
    context.observe(controller->app->preferences->palettePaneWidth);
    // The memory belongs to the palette and not to the list, so the scroll position survives while
    // the snippet editor takes the whole clip area and the list is not placed.
    const ListMemory memory = *context.state(ListMemory{});
    const bool liftOpen = panel.lift.get().has_value();
    const bool editsSnippet = controller->organization && controller->organization->snippetEditor.get().has_value();

    // The completions are an overlay put on after the height is fixed, so they add nothing to the
    // row's 52 points. The z-index goes on last, around the row and its overlay together.
    const ui::View queryRow = ui::zIndex(
        ui::HStack(ui::HStackLayout{.spacing = queryRowSpacing},
                   {ui::View(QueryFieldView{controller, false}).modifier(PanelRegionModifier{controller, PanelRegion::query, 0}),
                    ui::View(StatusCluster{controller, false}).modifier(PanelRegionModifier{controller, PanelRegion::statusCluster, 8})})
            .padding(ui::EdgeInsets{.leading = queryInset, .trailing = queryInset})
            .frame(ui::FixedFrame{.height = queryRowHeight})
            .frame(ui::FrameLimits{.maxWidth = paletteInfinity})
            .background(PanelDragArea{})
            .overlay(PaletteSuggestions{controller}, ui::Alignment::bottom),
        queryRowZIndex);
    const ui::View scopeBar = ui::View(ScopeBar{controller, PanelLayout::palette, controller->hintsVisible.get()})
                                  .modifier(PanelRegionModifier{controller, PanelRegion::scopeBar, 8});
    const ui::View list = ui::View(PaletteList{controller, memory.position, memory.viewport})
                              .opacity(liftOpen ? paletteLiftListOpacity : 1)
                              .modifier(PanelRegionModifier{controller, PanelRegion::clipArea, 10});
    // Empty until the divider writes a width through the binding it is given below; while empty,
    // `listWidth` falls back on the stored pane width.
    const ui::State<std::optional<double>> dragListWidth = context.state(std::optional<double>());
    const std::shared_ptr<PanelController> owner = controller;
    // The closure captures by value and uses `owner` instead of `this`, so it does not depend on
    // this view object still existing when the layout calls it.
    const ui::View clipArea =
        ui::View(ui::GeometryReader([owner, list, dragListWidth](ui::Size offered) {
            const double total = offered.width;
            // The snippet editor's card needs the whole width: beside the list
            // its rows wrap and its footer falls below the panel's edge.
            if (owner->organization && owner->organization->snippetEditor.get())
                return ui::View(PreviewPane{owner})
                    .frame(ui::FrameLimits{.maxWidth = paletteInfinity, .maxHeight = paletteInfinity})
                    .modifier(PanelRegionModifier{owner, PanelRegion::previewPane, 10});
            // The snippet editor has already returned above, so past this test the pane is there
            // for a Lift or by preference.
            if (!showsPane(*owner, total))
                return list.frame(ui::FrameLimits{.maxWidth = paletteInfinity, .maxHeight = paletteInfinity});
            const double paneWidth = static_cast<double>(owner->app->preferences->palettePaneWidth.get());
            const double listWidth = PaletteView::listWidth(total, dragListWidth.get(), paneWidth);
            // Only the list has a fixed width; the pane takes what the divider leaves. With a
            // total of 1000 and a list of 599, that is 400 points.
            return ui::View(ui::HStack(ui::HStackLayout{.spacing = 0},
                                       {list.frame(ui::FixedFrame{.width = listWidth}).frame(ui::FrameLimits{.maxHeight = paletteInfinity}),
                                        PaneDivider{owner, total, listWidth, dragListWidth.binding()},
                                        ui::View(PreviewPane{owner})
                                            .frame(ui::FrameLimits{.maxWidth = paletteInfinity, .maxHeight = paletteInfinity})
                                            .modifier(PanelRegionModifier{owner, PanelRegion::previewPane, 10})}));
        })).frame(ui::FrameLimits{.maxWidth = paletteInfinity, .maxHeight = paletteInfinity});
    // The filter tray lies over the top of the clip area, moving nothing.
    const ui::View trayOverClips = clipArea.overlay(
        panel.overlay.get() == PanelOverlay::of(PanelOverlay::Case::filterTray)
            ? ui::View(FilterTray{controller}).padding(ui::EdgeInsets{.top = trayTopInset, .leading = trayInset, .trailing = trayInset})
            : ui::View(),
        ui::Alignment::top);

    // At most one bar follows these six entries, and the order of the tests below decides which. A
    // drag wins over a multiple selection, and the selection bar is tested before the Lift, so it
    // also shows while a Lift or the snippet editor is open; only the plain footer gives way to
    // those two.
    std::vector<ui::View> column{queryRow, scopeBar, ui::View(PaletteStatusRows{controller}), rule(), trayOverClips, rule()};
    // While clips are dragged out of the cells, the drop rail stands where the bottom bar was.
    if (!controller->dragState->clips.get().empty())
        column.push_back(ui::View(DropRail{controller, false})
                             .frame(ui::FrameLimits{.maxWidth = paletteInfinity})
                             .frame(ui::FixedFrame{.height = dropRailRowHeight})
                             .transition()
                             .modifier(PanelRegionModifier{controller, PanelRegion::footer, 8}));
    else if (panel.hasMultipleSelection())
        column.push_back(ui::View(SelectionBar{controller, false}).modifier(PanelRegionModifier{controller, PanelRegion::footer, 8}));
    else if (!liftOpen && !editsSnippet)
        column.push_back(ui::View(FooterView{controller, false}).modifier(PanelRegionModifier{controller, PanelRegion::footer, 8}));
    // Opening, switching and closing an overlay fade its card, which rises into place as it comes.
    ui::View palette =
        ui::VStack(ui::VStackLayout{.spacing = 0}, std::move(column))
            .overlay(ui::View(OverlayLayer{controller, false})
                         .padding(ui::EdgeInsets{.top = OverlayLayer::paletteTopInset, .bottom = OverlayLayer::paletteBottomInset}));
    // Added after the overlay layer, so the question lies on top of an open overlay. It receives
    // only the number of pending clips.
    if (const std::optional<std::vector<ClipID>> pending = controller->pendingLockedDelete.get())
        palette = palette.overlay(LockedDeleteConfirmation{controller, static_cast<std::int64_t>(pending->size())});
    return palette.modifier(tavloAnimation(TavloMotion::fadeIn(), panel.overlay.get())).testTag("panel.palette");
}

} // namespace tavlo
