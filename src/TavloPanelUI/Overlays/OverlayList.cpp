/*
 * Builds the card in three layers: `OverlayList::body` draws the filter line and frames whatever
 * column it is given, `overlayRowList` or `overlayNote` makes that column, and `overlayRow` makes
 * a single row for it. Nothing here handles keys or changes the filter; the text and the open
 * overlay are read from the controller, and the highlight arrives as an index in `OverlayRows`.
 * The layers share their measures: the row height fixes both how a row is drawn and how long the
 * lazy list takes it to be, and the filter line's height and padding decide the room left for
 * rows.
 */
#include "TavloPanelUI/Overlays/OverlayList.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/IdealHeightWithinLayout.h"
#include "TavloPanelUI/PanelSheetSurfaceModifier.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

constexpr double overlayWellRadius = 8;
// Used both inside rows and as the padding around the filter well, so a change also alters the
// visible length assumed in `overlayRowList`.
constexpr double overlaySpacing = 8;
constexpr double overlayLineInset = 10;
constexpr double overlayLineHeight = 32;
constexpr double overlayLeadingWidth = 14;
constexpr double overlayRise = 8;
// The column's room beside the rows and under the last.
constexpr double overlayColumnSideInset = 6;
// Shared by the row list and the note, so either column ends with the same gap above the card's
// edge.
constexpr double overlayColumnBottomInset = 8;

std::string overlayPlaceholder(const std::optional<PanelOverlay>& overlay, const Locale& locale)
{
    if (overlay == PanelOverlay::of(PanelOverlay::Case::tags))
        return PanelUIStrings::tagsFilter(locale);
    if (overlay == PanelOverlay::of(PanelOverlay::Case::addToPinboard))
        return PanelUIStrings::boardsFilter(locale);
    // Also the answer for Transforms, since the placeholder, unlike the title, does not tell the
    // two action lists apart, and for no overlay at all.
    return PanelUIStrings::actionsFilter(locale);
}

std::string overlayTitle(const std::optional<PanelOverlay>& overlay, const Locale& locale)
{
    if (overlay == PanelOverlay::of(PanelOverlay::Case::addToPinboard))
        return PanelUIStrings::boardsTitle(locale);
    if (overlay == PanelOverlay::of(PanelOverlay::Case::tags))
        return PanelUIStrings::tagsTitle(locale);
    // The flag is part of the comparison: only `actions(true)` is titled Transforms, while
    // `actions(false)` falls through to the general label.
    if (overlay == PanelOverlay::actions(true))
        return PanelUIStrings::actionsTransforms(locale);
    return PanelUIStrings::actionsLabel(locale);
}

} // namespace

// Both the filter and the overlay are observed as well as read, because the placeholder, the title
// and the shown text depend on them. The `rows` view is placed as it was handed in; its height is
// settled by the layout around the whole card.
ui::View OverlayList::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // Rising is motion; fading is not, so under reduce motion the card fades in place.
    const double rise = context.environment(ui::env::reduceMotion) ? 0 : overlayRise;
    context.observe(controller->overlayFilter);
    context.observe(controller->app->panel->overlay);
    const std::optional<PanelOverlay> overlay = controller->app->panel->overlay.get();
    const std::string filter = controller->overlayFilter.get();

    // Only the text and its colour differ between placeholder and typed filter; font, truncation
    // and test tag are applied to either one below, so the line keeps its shape when the first
    // character arrives.
    const ui::View filterText = filter.empty() ? ui::Text(overlayPlaceholder(overlay, locale)).foregroundStyle(TavloColor::textTertiary())
                                               : ui::Text(filter).foregroundStyle(TavloColor::textPrimary());
    const ui::View filterLine = ui::HStack(ui::HStackLayout{.spacing = overlaySpacing},
                                           {ui::Symbol("magnifyingglass", 12).foregroundStyle(TavloColor::glyphSecondary()),
                                            filterText.modifier(tavloFont(TavloFont::body))
                                                .lineLimit(1)
                                                .truncationMode(ui::TruncationMode::tail)
                                                .testTag("overlay.filter"),
                                            ui::Spacer(0)})
                                    .padding(ui::EdgeInsets{.leading = overlayLineInset, .trailing = overlayLineInset})
                                    .frame(ui::FixedFrame{.height = overlayLineHeight})
                                    .background(ui::RoundedRectangle(overlayWellRadius).fill(TavloColor::surfaceWell()))
                                    .padding(overlaySpacing);
    // The rows alone are the list, so a screen reader counts "2 of 9" among them and not the
    // filter line above.
    const ui::View items = rows.accessibilityElement(ui::AccessibilityChildBehavior::contain)
                               .accessibilityAddTraits(ui::AccessibilityTraits::list | ui::AccessibilityTraits::followsKeyboard)
                               .accessibilityLabel(overlayTitle(overlay, locale));
    // The order of the frames matters: the width is fixed first, then the height is only capped,
    // so a short list is not stretched to 360 points. Top alignment keeps the filter line in place
    // when there is more room than content.
    const ui::View list = ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, {filterLine, items})
                              .frame(ui::FixedFrame{.width = width})
                              .frame(ui::FrameLimits{.maxHeight = maximumHeight, .alignment = ui::Alignment::top});
    // The surface is applied outside the layout, so it takes the height the layout settled on and
    // not the full 360 points. The label repeats the inner list's title because the dialog and the
    // list are separate accessibility elements.
    return ui::LayoutView(IdealHeightWithinLayout{}, {list})
        .modifier(panelPopUpSurface(isShelf ? shelfCornerRadius : paletteCornerRadius))
        .transition({0, rise})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityAddTraits(ui::AccessibilityTraits::modal)
        .accessibilityLabel(overlayTitle(overlay, locale))
        .testTag("overlay.list");
}

// The action is handed to the button untouched; whatever a click does beyond it, such as closing
// the list, has to be in the action itself.
ui::View overlayRow(OverlayRowContent content, std::function<void()> action)
{
    // The leading mark gets a fixed slot whatever its own size, so titles line up: each starts 10
    // + 14 + 8 = 32 points from the row's edge. The spacer takes the spare width and pushes a
    // keycap to the trailing end.
    std::vector<ui::View> parts{content.leading.frame(ui::FixedFrame{.width = overlayLeadingWidth}),
                                ui::Text(content.title)
                                    .modifier(tavloFont(TavloFont::body))
                                    .foregroundStyle(content.isDestructive ? TavloColor::statusProblemInk() : TavloColor::textPrimary())
                                    .lineLimit(1)
                                    .truncationMode(ui::TruncationMode::middle),
                                ui::Spacer(overlaySpacing)};
    if (content.shortcut)
        parts.push_back(ui::View(TavloKeycap{.label = *content.shortcut, .style = TavloKeycap::Style::standard()}));
    // Minimum and maximum height are both `rowHeight`, which must stay equal to the length
    // `overlayRowList` reports, or rows would no longer fit the places computed for them. A row
    // without highlight gets the same shape with a fully transparent fill, and the rectangular
    // content shape makes the empty space between title and keycap clickable.
    const ui::View label =
        ui::HStack(ui::HStackLayout{.spacing = overlaySpacing}, std::move(parts))
            .padding(ui::EdgeInsets{.leading = overlayLineInset, .trailing = overlayLineInset})
            .frame(ui::FrameLimits{
                .maxWidth = ui::Proposal::infinity, .minHeight = OverlayList::rowHeight, .maxHeight = OverlayList::rowHeight})
            .background(content.isHighlighted ? ui::RoundedRectangle(overlayWellRadius).fill(TavloColor::accentTintSelection())
                                              : ui::RoundedRectangle(overlayWellRadius).fill(TavloColor::surfaceWell().opacity(0)))
            .contentShape(ui::Rectangle());
    // The highlighted row is the selected item, which the bridge reports as the list's focus.
    return ui::Button(std::move(action), label)
        .buttonStyle(ui::plainButtonStyle())
        .accessibilityLabel(content.title)
        .accessibilityAddTraits(content.isHighlighted ? ui::AccessibilityTraits::listItem | ui::AccessibilityTraits::selected
                                                      : ui::AccessibilityTraits(ui::AccessibilityTraits::listItem));
}

ui::View overlayRowList(ui::Context& context, OverlayRows rows)
{
    // The scroller has to survive rebuilds, or the list would lose its position with each typed
    // key. As it occupies the next state slot, callers must reach this call in the same order each
    // time their body runs.
    const std::shared_ptr<ui::LazyRowListScroller> scroller = *context.state(std::make_shared<ui::LazyRowListScroller>());
    // A highlight outside the rows gives no identity: with a count of 0 and a highlight of 0,
    // `idOf` is not called. This has to come before `idOf` is moved into the source below.
    const std::optional<std::string> highlighted = rows.highlight >= 0 && static_cast<std::size_t>(rows.highlight) < rows.count
        ? std::optional(rows.idOf(static_cast<std::size_t>(rows.highlight)))
        : std::nullopt;
    auto source = std::make_shared<ui::LazyRowSource>();
    source->count = rows.count;
    // A constant length lets the list place any row by its index without building it: row 10
    // starts at 280 points.
    source->lengthOf = [](std::size_t) { return OverlayList::rowHeight; };
    source->idOf = std::move(rows.idOf);
    source->rowAt = [rowAt = std::move(rows.rowAt)](std::size_t index) {
        return rowAt(index).padding(ui::EdgeInsets{.leading = overlayColumnSideInset, .trailing = overlayColumnSideInset});
    };
    // Before its first layout the list takes itself to be as high as a full card leaves it, so
    // that layout already finds every row it shows built.
    const double fullHeight = OverlayList::maximumHeight - overlayLineHeight - 2 * overlaySpacing;
    // The assumed length is 360 - 32 - 16 = 312 points, eleven rows of 28 and a sliver of the
    // twelfth. The change is watched by identity and not by index, so when filtering puts another
    // row under an unchanged highlight of 0, the list still scrolls to it.
    return ui::LazyRowList(std::move(source), {.endInset = overlayColumnBottomInset, .assumedVisibleLength = fullHeight}, scroller)
        .onChange(highlighted, [scroller](const std::optional<std::string>&, const std::optional<std::string>& now) {
            if (now)
                scroller->scrollTo(*now);
        });
}

// The note sits in a scroll view like the rows it replaces, with the same side and bottom insets.
ui::View overlayNote(ui::View note)
{
    return ui::ScrollView(
        ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, {std::move(note)})
            .padding(
                ui::EdgeInsets{.leading = overlayColumnSideInset, .bottom = overlayColumnBottomInset, .trailing = overlayColumnSideInset}));
}

} // namespace tavlo
