/*
 * Builds a placeholder by collecting its parts in a list from top to bottom and stacking them. The
 * symbol and title are always present; the message, actions and hints join only when given. The
 * finished stack is then allowed to grow without limit so that it fills the area.
 */
#include "TavloDesign/TavloEmptyState.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloLayout.h"

#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ViewThatFits.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {
namespace {

constexpr double emptyStateSpacing = 8;
constexpr double symbolPointSize = 40;
constexpr double compactSymbolPointSize = 32;

// The variant has two alternatives, so once the image is ruled out `std::get` finds the string and
// cannot throw.
ui::View picture(const TavloEmptyState::Symbol& symbol)
{
    if (const auto* image = std::get_if<ui::Image>(&symbol))
        return ui::ImageView(*image);
    return ui::Symbol(std::get<std::string>(symbol));
}

} // namespace

ui::View TavloEmptyState::body(ui::Context&) const
{
    const double symbolSize = isCompact ? compactSymbolPointSize : symbolPointSize;
    std::vector<ui::View> parts{
        picture(symbol).font(ui::Font::system(symbolSize)).foregroundStyle(TavloColor::textTertiary()).accessibilityHidden(),
        ui::Text(title)
            .modifier(tavloFont(TavloFont::bodyEmphasis))
            .foregroundStyle(TavloColor::textPrimary())
            .multilineTextAlignment(ui::TextAlignment::center)
            .accessibilityAddTraits(ui::AccessibilityTraits::header),
    };
    if (message) {
        // The frame caps the width so that long text wraps, and the fixed vertical size lets it
        // take the height its lines need.
        parts.push_back(ui::Text(*message)
                            .modifier(tavloFont(TavloFont::body))
                            .foregroundStyle(TavloColor::textSecondary())
                            .multilineTextAlignment(ui::TextAlignment::center)
                            .frame(ui::FrameLimits{.maxWidth = TavloLayout::Component::emptyStateBodyWidth})
                            .fixedSize(false, true));
    }
    // A default-made view means there are no actions. Adding it anyway would put one more part in
    // the stack, with its 8 points of spacing.
    if (actions != ui::View()) {
        // Where the row of buttons does not fit (an area beside a preview pane), they stand one
        // above the other, each whole.
        parts.push_back(
            ui::ViewThatFits({ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = emptyStateSpacing}, {actions}),
                              ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = emptyStateSpacing}, {actions})})
                .buttonStyle(ui::borderedButtonStyle())
                .controlSize(ui::ControlSize::small));
    }
    // Spacing is 0 because each `TavloEmptyStateHint` is a row 20 points high, which already sets
    // the distance between lines.
    if (hints != ui::View())
        parts.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = 0}, {hints}));
    // An infinite maximum makes the frame take all the room offered instead of shrinking to the
    // stack.
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    return ui::VStack({.alignment = ui::HorizontalAlignment::center, .spacing = emptyStateSpacing}, std::move(parts))
        .frame(ui::FrameLimits{.maxWidth = unbounded, .maxHeight = unbounded});
}

} // namespace tavlo
