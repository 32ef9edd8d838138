/*
 * Draws the shortcut sheet from rows read anew at each evaluation, so it follows both the typed
 * filter and the settings behind the rows. Two sets of rows are read: the unfiltered set gives the
 * order of the groups, and the filtered set gives what the columns show. The button's handler
 * hands the panel's appearance and the controller on to the cheatsheet window. All observing
 * happens in the body before the rows are read, so a new input to the rows needs observing there
 * too.
 */
#include "TavloPanelUI/Overlays/ShortcutSheetView.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Overlays/CheatsheetColumns.h"
#include "TavloPanelUI/Overlays/CheatsheetWindow.h"
#include "TavloPanelUI/Overlays/OverlayList.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelSheetSurfaceModifier.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

// The padding applies on both sides inside the fixed width, so the content gets 560 - 2 * 16 = 528
// points.
constexpr double sheetSpacing = 8;
constexpr double sheetPadding = 16;

// The panel's appearance as the shell wrote it, for the window the sheet opens.
ui::EnvironmentValues panelTheme(ui::Context& context)
{
    // Starts from empty values and copies only these keys, so a further key that the window's
    // views need must be added here.
    return ui::EnvironmentValues()
        .with(ui::env::locale, context.environment(ui::env::locale))
        .with(ui::env::colorScheme, context.environment(ui::env::colorScheme))
        .with(ui::env::colorSchemeContrast, context.environment(ui::env::colorSchemeContrast))
        .with(ui::env::reduceTransparency, context.environment(ui::env::reduceTransparency))
        .with(ui::env::reduceMotion, context.environment(ui::env::reduceMotion))
        .with(ui::env::differentiateWithoutColor, context.environment(ui::env::differentiateWithoutColor))
        .with(ui::env::accentColor, context.environment(ui::env::accentColor))
        .with(env::tavloSolidBackground, context.environment(env::tavloSolidBackground))
        .with(env::tavloTextScale, context.environment(env::tavloTextScale));
}

} // namespace

ui::View ShortcutSheetView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The filter is observed apart from the inputs of the rows, which CheatsheetColumns registers
    // for this body.
    context.observe(controller->overlayFilter);
    CheatsheetColumns::observeRowInputs(context, *controller);

    const std::string filter = controller->overlayFilter.get();
    // The blank filter keeps every row, so a group whose rows are all filtered out still has its
    // place in the order.
    const std::vector<ShortcutSheet::Row> every = ShortcutSheet::rows("", *controller, locale);
    std::vector<std::string> order;
    order.reserve(every.size());
    // One entry per row, not per group: a group of four rows is named four times in succession.
    for (const ShortcutSheet::Row& row : every)
        order.push_back(row.group);

    // The handler holds the controller weakly, so the button does not keep it alive. A press after
    // the controller is gone does nothing.
    const std::weak_ptr<PanelController> weak = controller;
    // Taken here because the environment is read through the context of an evaluation. The window
    // therefore gets the appearance of the last evaluation before the press.
    const ui::EnvironmentValues theme = panelTheme(context);
    const ui::View openInWindow =
        ui::Button(PanelUIStrings::toolsSheetOpenWindow(locale),
                   [weak, theme] {
                       const std::shared_ptr<PanelController> alive = weak.lock();
                       if (!alive)
                           return;
                       // The sheet is closed only if it is still the overlay on show; another
                       // overlay that has taken its place stays open.
                       if (alive->app->panel->overlay.get() == PanelOverlay::of(PanelOverlay::Case::shortcutSheet))
                           alive->closeOverlay();
                       // Runs whether or not an overlay was closed, and after the closing.
                       alive->cheatsheetWindow->show(*alive, theme);
                   })
            .buttonStyle(ui::borderedButtonStyle())
            .controlSize(ui::ControlSize::small)
            .testTag("sheet.openWindow");
    // The hint gives way to the first character typed, even a space. A filter of spaces alone is
    // thus drawn as typed, although it keeps every row.
    const ui::View filterText = filter.empty() ? ui::Text(PanelUIStrings::sheetFilter(locale)).foregroundStyle(TavloColor::textTertiary())
                                               : ui::Text(filter).foregroundStyle(TavloColor::textPrimary());
    // The spacer takes the free width, which puts the title at the leading edge and the filter
    // text and button at the trailing one.
    const ui::View header =
        ui::HStack({ui::Text(PanelUIStrings::sheetTitle(locale))
                        .modifier(tavloFont(TavloFont::bodyEmphasis))
                        .foregroundStyle(TavloColor::textPrimary()),
                    ui::Spacer(0), filterText.modifier(tavloFont(TavloFont::body)).testTag("sheet.filter"), openInWindow});
    // Room for the scroll indicator beside the second column's keycaps.
    const ui::View columns = ui::ScrollView(ui::View(CheatsheetColumns{ShortcutSheet::rows(filter, *controller, locale), std::move(order)})
                                                .padding(ui::EdgeInsets{.trailing = 8}));
    // Equal minimum and maximum widths fix the width whatever the rows need, while the height may
    // grow to what is offered. The surface comes after the padding and the frame, so it covers
    // both.
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = sheetSpacing}, {header, columns})
        .padding(sheetPadding)
        .frame(ui::FrameLimits{.minWidth = width, .maxWidth = width, .maxHeight = ui::Proposal::infinity, .alignment = ui::Alignment::top})
        .modifier(panelPopUpSurface(isShelf ? OverlayList::shelfCornerRadius : OverlayList::paletteCornerRadius))
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityAddTraits(ui::AccessibilityTraits::modal)
        .accessibilityLabel(PanelUIStrings::sheetTitle(locale))
        .testTag("sheet");
}

} // namespace tavlo
