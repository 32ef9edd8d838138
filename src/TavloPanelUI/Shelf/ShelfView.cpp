#include "TavloPanelUI/Shelf/ShelfView.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/GeometryReader.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZIndex.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Clips/ClipAreaEmptyState.h"
#include "TavloPanelUI/Drag/DropRail.h"
#include "TavloPanelUI/EdgeFadeMask.h"
#include "TavloPanelUI/Overlays/FilterTray.h"
#include "TavloPanelUI/FooterView.h"
#include "TavloPanelUI/Query/NarrowQueryButton.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Overlays/OverlayLayer.h"
#include "TavloPanelUI/PanelBannerRow.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragArea.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/PanelRegionModifier.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Query/QueryFieldView.h"
#include "TavloPanelUI/Scope/ScopeBar.h"
#include "TavloPanelUI/SelectionBar.h"
#include "TavloPanelUI/Shelf/ShelfCardRow.h"
#include "TavloPanelUI/Shelf/ShelfLane.h"
#include "TavloPanelUI/StatusCluster.h"
#include "TavloPanelUI/Query/SuggestionStrip.h"
#include "TavloSettings/Preferences.h"

#include <limits>

namespace tavlo {
namespace {

constexpr double headerRowSpacing = 16;
constexpr double sideInset = 12;
constexpr double suggestionDrop = 34;
constexpr double sheetMinimumWidth = 420;
constexpr double sheetMaximumWidth = 640;
// The snippet editor's header row (title, Name, Keyword, Shortcut) needs a wider sheet than a Lift.
constexpr double editorSheetWidth = 720;
constexpr double emptyStateSpacing = 24;
constexpr double liftOpacity = 0.8;

// The scope tabs, folded away while a narrow shelf's query field takes the row.
ui::View shelfScopeTabs(const std::shared_ptr<PanelController>& controller, bool hidden)
{
    return ui::View(ScopeBar{controller, PanelLayout::shelf, controller->hintsVisible.get()})
        .mask(ui::View(EdgeFadeMask{0, EdgeFadeMask::scopeBarWidth}))
        .modifier(PanelRegionModifier{controller, PanelRegion::scopeBar, 8})
        .frame(ui::FrameLimits{.maxWidth = hidden ? 0 : ui::Proposal::infinity})
        .opacity(hidden ? 0 : 1)
        .allowsHitTesting(!hidden)
        .animation(TavloMotion::fadeIn().animation(), hidden);
}

ui::View shelfQueryField(const std::shared_ptr<PanelController>& controller, bool narrow, bool hasQuery, TavloTextScale scale)
{
    const std::optional<double> fieldWidth = ShelfView::queryFieldWidth(narrow, hasQuery, scale);
    ui::View field = ui::View(QueryFieldView{controller, true})
                         .modifier(PanelRegionModifier{controller, PanelRegion::query, 0})
                         .opacity(narrow && !hasQuery ? 0 : 1);
    // Typing the first letter must not change the kinds of the field's wrappers, or the field would
    // be made anew under the user's hands (see the completions in shelfHeader).
    if (narrow) {
        field = field
                    .frame(fieldWidth ? ui::FrameLimits{.minWidth = *fieldWidth, .maxWidth = *fieldWidth}
                                      : ui::FrameLimits{.maxWidth = ui::Proposal::infinity})
                    .overlay(hasQuery ? ui::View() : ui::View(NarrowQueryButton{controller}));
    } else {
        field = field.frame(ui::FixedFrame{.width = *fieldWidth});
    }
    return field.clipShape(ui::Rectangle()).animation(TavloMotion::snappy().animation(), hasQuery).padding(ui::EdgeInsets{.trailing = -4});
}

// The tabs, the query field and the status cluster (the drop rail while clips are dragged out of
// the cards), with the completions hung below or above.
ui::View shelfHeader(const std::shared_ptr<PanelController>& controller, bool narrow, bool hasQuery, TavloTextScale scale, double height,
                     bool topDocked, bool dragging)
{
    std::vector<ui::View> headerParts{shelfScopeTabs(controller, narrow && hasQuery)};
    if (dragging)
        headerParts.push_back(ui::View(DropRail{controller, true}).transition());
    else {
        headerParts.push_back(shelfQueryField(controller, narrow, hasQuery, scale));
        headerParts.push_back(
            ui::View(StatusCluster{controller, true}).modifier(PanelRegionModifier{controller, PanelRegion::statusCluster, 8}));
    }
    const ui::View headerRow = ui::HStack(ui::HStackLayout{.spacing = headerRowSpacing}, std::move(headerParts))
                                   .animation(TavloMotion::fadeIn().animation(), dragging)
                                   .frame(ui::FixedFrame{.height = height})
                                   .padding(ui::EdgeInsets{.leading = sideInset, .trailing = sideInset})
                                   .background(PanelDragArea{});
    // The overlay is there whether or not completions show: wrapping the row only while they do
    // would make the query field a new view as the first completion appears, and a new field
    // takes up the panel's last request to select its text, so the next key typed replaced the
    // whole query.
    const ui::View suggestions = controller->showsSuggestions()
        ? ui::View(SuggestionStrip{controller})
              .fixedSize()
              .offset(0, topDocked ? -suggestionDrop : suggestionDrop)
              .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::trailing})
              .padding(ui::EdgeInsets{.trailing = sideInset})
        : ui::View();
    return headerRow.overlay(suggestions, topDocked ? ui::Alignment::top : ui::Alignment::bottom).testTag("shelf.header");
}

// The card row, or what the empty area says (beside a dashed card before the first copy).
ui::View shelfAreaContent(const std::shared_ptr<PanelController>& controller, ClipCardDensity cards, TavloTextScale scale)
{
    const double areaHeight = ShelfView::cardAreaHeight(cards, scale);
    const std::optional<ClipAreaEmptyState::Kind> empty = ClipAreaEmptyState::kind(*controller);
    if (!empty)
        return ui::View(ShelfCardRow{controller, cards}).frame(ui::FixedFrame{.height = areaHeight});
    if (empty->kindCase == ClipAreaEmptyState::Kind::Case::pinboard)
        return ui::View(ClipAreaEmptyState{controller, false}).frame(ui::FixedFrame{.height = areaHeight});
    std::vector<ui::View> parts;
    if (empty->kindCase == ClipAreaEmptyState::Kind::Case::firstHistory) {
        const ShelfLane::Metrics metrics = ShelfLane::metrics(cards, scale);
        parts.push_back(ui::Rectangle()
                            .fill(ui::Color{0, 0, 0, 0})
                            .frame(ui::FixedFrame{metrics.cardWidth, metrics.cardHeight})
                            .modifier(tavloDashedBorder(metrics.radius))
                            .accessibilityHidden(true)
                            .testTag("shelf.emptyCard"));
    }
    parts.push_back(ui::View(ClipAreaEmptyState{controller, cards == ClipCardDensity::compact})
                        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity}));
    return ui::HStack(ui::HStackLayout{.spacing = emptyStateSpacing}, std::move(parts))
        .padding(ui::EdgeInsets{.leading = sideInset, .trailing = sideInset})
        .frame(ui::FixedFrame{.height = areaHeight});
}

// The header, banner, cards and footer in the order the docked edge asks for, filling the panel
// from that edge; it reports whether the shelf is narrow.
ui::View shelfColumn(const std::shared_ptr<PanelController>& controller, const ui::View& headerRow, const ui::View& cardArea,
                     bool topDocked, ui::State<bool> narrowState)
{
    PanelModel& panel = *controller->app->panel;
    const ui::View footer = panel.hasMultipleSelection()
        ? ui::View(SelectionBar{controller, true}).modifier(PanelRegionModifier{controller, PanelRegion::footer, 8})
        : ui::View(FooterView{controller, true}).modifier(PanelRegionModifier{controller, PanelRegion::footer, 8});
    std::vector<ui::View> column;
    for (const ShelfView::Region region : ShelfView::regionOrder(controller->dockedEdge.get())) {
        switch (region) {
        case ShelfView::Region::header:
            column.push_back(zIndex(headerRow.padding(topDocked ? ui::EdgeInsets{.top = 10, .bottom = 12} : ui::EdgeInsets{.top = 12}), 2));
            break;
        case ShelfView::Region::banner:
            column.push_back(PanelBannerRow{controller, 0});
            break;
        case ShelfView::Region::cards:
            column.push_back(cardArea.padding(ui::EdgeInsets{.top = topDocked ? 6.0 : 4.0}));
            break;
        case ShelfView::Region::footer:
            column.push_back(footer.padding(topDocked ? ui::EdgeInsets{.top = 8} : ui::EdgeInsets{.bottom = 8}));
            break;
        }
    }
    return ui::VStack(ui::VStackLayout{.spacing = 0}, std::move(column))
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity,
                               .maxHeight = ui::Proposal::infinity,
                               .alignment = topDocked ? ui::Alignment::bottom : ui::Alignment::top})
        .background(ui::View(ui::GeometryReader([narrowState](ui::Size size) {
            if (size.width > 0 && ShelfView::isNarrow(size.width) != narrowState.get())
                narrowState.set(ShelfView::isNarrow(size.width));
            return ui::View();
        })));
}

// What rises over the shelf: the filter tray under the header, else the overlay layer hosting the
// open overlay, the snippet editor or the open Lift on its sheet surface; the Lift stands centred
// between the header and the far edge, the wider snippet editor too.
ui::View shelfRisenOver(const std::shared_ptr<PanelController>& controller, ui::View shelf, const std::optional<PanelOverlay>& overlay,
                        bool topDocked, double overlayInset, bool sheetOpen, bool editorOpen)
{
    const ui::Alignment headerSide = topDocked ? ui::Alignment::bottom : ui::Alignment::top;
    if (overlay && overlay->overlayCase == PanelOverlay::Case::filterTray)
        return shelf.overlay(ui::View(FilterTray{controller})
                                 .padding(ui::EdgeInsets{.leading = sideInset, .trailing = sideInset})
                                 .padding(topDocked ? ui::EdgeInsets{.bottom = overlayInset} : ui::EdgeInsets{.top = overlayInset}),
                             headerSide);
    if (!sheetOpen)
        return shelf;
    const ui::EdgeInsets headerInset =
        topDocked ? ui::EdgeInsets{.top = 8, .bottom = overlayInset} : ui::EdgeInsets{.top = overlayInset, .bottom = 8};
    return shelf.overlay(ui::View(OverlayLayer{controller, true})
                             .frame(overlay          ? ui::FrameLimits{.maxWidth = ui::Proposal::infinity}
                                        : editorOpen ? ui::FrameLimits{.minWidth = editorSheetWidth, .maxWidth = editorSheetWidth}
                                                     : ui::FrameLimits{.minWidth = sheetMinimumWidth, .maxWidth = sheetMaximumWidth})
                             .padding(headerInset)
                             .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity,
                                                    .maxHeight = ui::Proposal::infinity,
                                                    .alignment = overlay ? headerSide : ui::Alignment::center}),
                         headerSide);
}

} // namespace

ClipCardDensity ShelfView::density(const PanelController& controller)
{
    return cardDensity(controller.activeShelfDensity.get().value_or(controller.app->preferences->shelfDensity.get()));
}

ClipCardDensity ShelfView::cardDensity(ShelfDensity shelf)
{
    switch (shelf) {
    case ShelfDensity::compact:
        return ClipCardDensity::compact;
    case ShelfDensity::gallery:
        return ClipCardDensity::gallery;
    case ShelfDensity::comfortable:
        break;
    }
    return ClipCardDensity::comfortable;
}

std::optional<double> ShelfView::queryFieldWidth(bool narrow, bool hasQuery, TavloTextScale scale)
{
    if (narrow)
        return hasQuery ? std::nullopt : std::optional<double>(NarrowQueryButton::size);
    return scaledMetric(scale, hasQuery ? 420 : 280);
}

double ShelfView::cardAreaHeight(ClipCardDensity density, TavloTextScale scale)
{
    const ShelfLane::Metrics metrics = ShelfLane::metrics(density, scale);
    return metrics.cardHeight * metrics.rows + (metrics.rows - 1) * metrics.gap + 2 * ShelfLane::verticalInset + 8;
}

std::vector<ShelfView::Region> ShelfView::regionOrder(DockedEdge edge)
{
    if (edge == DockedEdge::top)
        return {Region::footer, Region::cards, Region::banner, Region::header};
    return {Region::header, Region::banner, Region::cards, Region::footer};
}

ui::View LockedDeleteConfirmation::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const std::shared_ptr<PanelController> owner = controller;
    return ui::HStack(ui::HStackLayout{.spacing = 12},
                      {ui::Symbol(std::string(TavloSymbol::locked), 16).foregroundStyle(TavloColor::glyphSecondary()),
                       ui::Text(PanelUIStrings::lockedDeleteQuestion(count, locale))
                           .modifier(tavloFont(TavloFont::body))
                           .foregroundStyle(TavloColor::textPrimary()),
                       ui::Button([owner] { owner->peel(); }, ui::Text(PanelUIStrings::lockedDeleteCancel(locale)))
                           .buttonStyle(ui::borderedButtonStyle())
                           .modifier(ui::KeyboardShortcut::cancelAction())
                           .testTag("lockedDelete.cancel"),
                       ui::Button([owner] { owner->confirmLockedDelete(); }, ui::Text(PanelUIStrings::lockedDeleteConfirm(locale)))
                           .buttonStyle(ui::borderedProminentButtonStyle())
                           .accessibilityHint(PanelUIStrings::lockedDeleteConfirm(locale))
                           .testTag("lockedDelete.confirm")})
        .padding(16)
        .modifier(tavloRaisedSurface(14))
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityAddTraits(ui::AccessibilityTraits::modal)
        .testTag("lockedDelete");
}

ui::View ShelfView::body(ui::Context& context) const
{
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    PanelModel& panel = *controller->app->panel;
    Preferences& preferences = *controller->app->preferences;
    context.observe(controller->activeShelfDensity);
    context.observe(preferences.shelfDensity);
    context.observe(controller->dockedEdge);
    context.observe(controller->floatingHeight);
    context.observe(controller->hintsVisible);
    context.observe(controller->pendingLockedDelete);
    context.observe(controller->dragState->clips);
    context.observe(controller->organization->snippetEditor);
    context.observe(panel.queryText);
    context.observe(panel.lift);
    context.observe(panel.overlay);
    context.observe(panel.selection);
    context.observe(panel.results);
    context.observe(panel.snippetResults);
    context.observe(panel.isSearching);
    context.observe(panel.panelScope);
    context.observe(panel.issue);
    const ui::State<bool> narrowState = context.state(false);
    const ClipCardDensity cards = density(*controller);
    const bool topDocked = controller->dockedEdge.get() == DockedEdge::top;
    // Chips stand for words of the query, so any chip leaves it non-empty.
    const bool hasQuery = !panel.queryText.read([](const std::string& text) { return text.empty(); });
    const bool floating = controller->floatingHeight.get() > 0;
    const double header = scaledMetric(scale, headerBase);
    const bool liftOpen = panel.lift.get().has_value();
    const bool editorOpen = controller->organization->snippetEditor.get().has_value();
    const bool dragging = !controller->dragState->clips.get().empty();

    const ui::View headerRow = shelfHeader(controller, *narrowState, hasQuery, scale, header, topDocked, dragging);
    const ui::View cardArea = ui::ZStack({shelfAreaContent(controller, cards, scale)})
                                  .opacity(liftOpen || editorOpen ? liftOpacity : 1)
                                  .modifier(PanelRegionModifier{controller, PanelRegion::clipArea, 16})
                                  .testTag("shelf.clipArea");
    const std::optional<PanelOverlay> overlay = panel.overlay.get();
    ui::View shelf = shelfRisenOver(controller, shelfColumn(controller, headerRow, cardArea, topDocked, narrowState), overlay, topDocked,
                                    header + 12 + 8, !floating && (overlay || liftOpen || editorOpen), editorOpen);
    if (const std::optional<std::vector<ClipID>> pending = controller->pendingLockedDelete.get())
        shelf = shelf.overlay(LockedDeleteConfirmation{controller, static_cast<std::int64_t>(pending->size())});
    return shelf.modifier(tavloAnimation(TavloMotion::lift(), liftOpen))
        .modifier(tavloAnimation(TavloMotion::fadeIn(), overlay))
        .testTag("panel.shelf");
}

} // namespace tavlo
