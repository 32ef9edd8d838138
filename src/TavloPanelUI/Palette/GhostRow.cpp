/*
 * Lays out the placeholder for a skipped copy as a glyph, two texts and a button inside a dashed
 * border. The words and the action of the button come from GhostCard, so they are changed there
 * and not here. The height is fixed before the border and the outer padding are added, and neither
 * of these changes it, because the palette list places the rows below by that same number.
 */
#include "TavloPanelUI/Palette/GhostRow.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Shelf/GhostCard.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <limits>

namespace tavlo {
namespace {

// Across the row, the border starts 6 points in and the glyph's column 6 + 14 = 20 points in. With
// a column of 18 points and a gap of 10, the texts begin at 48.
constexpr double ghostSpacing = 10;
constexpr double ghostGlyphSize = 12;
constexpr double ghostGlyphWidth = 18;
constexpr double ghostSidePadding = 14;
constexpr double ghostCornerRadius = 10;
constexpr double ghostOuterPadding = 6;

} // namespace

ui::View GhostRow::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const std::shared_ptr<PanelController> owner = controller;
    // The title may wrap to a second line and the detail is cut after one, since the row does not
    // grow with its texts.
    const ui::View texts = ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 1},
                                      {ui::Text(GhostCard::title(ghost, locale))
                                           .modifier(tavloFont(TavloFont::meta))
                                           .foregroundStyle(TavloColor::textPrimary())
                                           .lineLimit(2),
                                       ui::Text(GhostCard::detail(ghost, locale))
                                           .modifier(tavloFont(TavloFont::meta))
                                           .foregroundStyle(TavloColor::textSecondary())
                                           .lineLimit(1)});
    // Only a weak pointer goes into the handler, so a row still on show does not keep the
    // controller alive; GhostCard::keep receives it in that form.
    const ui::View keepButton = ui::Button([weak = std::weak_ptr<PanelController>(owner)] { GhostCard::keep(weak); },
                                           ui::Text(PanelUIStrings::areaGhostKeep(locale)))
                                    .buttonStyle(ui::borderedButtonStyle())
                                    .controlSize(ui::ControlSize::small);
    // The order of the modifiers matters. The side padding lies inside the border and the outer
    // padding outside it, and the unlimited width comes before the border, so the dashes span the
    // row and not just its contents.
    return ui::HStack(ui::HStackLayout{.spacing = ghostSpacing},
                      {ui::Symbol("nosign", ghostGlyphSize)
                           .foregroundStyle(TavloColor::glyphSecondary())
                           .frame(ui::FixedFrame{.width = ghostGlyphWidth}),
                       texts, ui::Spacer(0), keepButton})
        .padding(ui::EdgeInsets{.leading = ghostSidePadding, .trailing = ghostSidePadding})
        .frame(ui::FixedFrame{.height = height})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
        .modifier(tavloDashedBorder(ghostCornerRadius))
        .padding(ui::EdgeInsets{.leading = ghostOuterPadding, .trailing = ghostOuterPadding})
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .testTag("palette.ghost");
}

} // namespace tavlo
