/*
 * Lays out a toast as one horizontal row of glyph, message and optional button, then wraps that
 * row in a capsule glass surface. The errand behind the button goes to the sender found in the
 * environment, so the toast runs nothing itself. Spacing and padding are constants here, while the
 * height and the greatest width come from `TavloLayout`.
 */
#include "TavloDesign/TavloToast.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloGlassSurface.h"
#include "TavloDesign/TavloLayout.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {
namespace {

constexpr double toastSpacing = 8;
constexpr double toastGlyphPointSize = 14;
constexpr double leadingPadding = 16;
constexpr double trailingPadding = 16;
constexpr double trailingPaddingBesideButton = 6;

// Each symbol is hidden from accessibility, so its meaning has to be in the message. `none` leaves
// the switch and yields an empty view, which `body` still puts first in the row.
ui::View glyphView(TavloToast::Glyph glyph)
{
    const auto symbol = [](const char* name, const TavloColorToken& token) {
        return ui::Symbol(name, toastGlyphPointSize, ui::Font::Weight::medium).foregroundStyle(token).accessibilityHidden();
    };
    switch (glyph) {
    case TavloToast::Glyph::success:
        return symbol("checkmark.circle.fill", TavloColor::statusCapturingInk());
    case TavloToast::Glyph::undo:
        return symbol("arrow.uturn.backward", TavloColor::glyphSecondary());
    case TavloToast::Glyph::info:
        return symbol("info.circle", TavloColor::glyphSecondary());
    case TavloToast::Glyph::none:
        break;
    }
    return ui::View();
}

} // namespace

ui::View TavloToast::body(ui::Context& context) const
{
    // Both optionals are tested here because both are dereferenced below. A title without an
    // action, or an action without a title, gives a plain toast with the wide trailing padding.
    const bool showsButton = actionTitle && action;
    std::vector<ui::View> items{glyphView(glyph),
                                ui::Text(message)
                                    .modifier(tavloFont(TavloFont::control))
                                    .foregroundStyle(TavloColor::textPrimary())
                                    .lineLimit(1)
                                    .truncationMode(ui::TruncationMode::tail)};
    if (showsButton) {
        // Read only when there is a button, so a toast without one does not depend on the errand
        // sender.
        const ui::ErrandSender send = context.environment(ui::env::errandSender);
        items.push_back(
            ui::Button(*actionTitle, send.action(*action)).buttonStyle(ui::borderedButtonStyle()).controlSize(ui::ControlSize::small));
    }
    // The height is set after the padding, so the padding widens the row but leaves its height
    // alone. With a button the row is 16 + content + 6 points wide, without one 16 + content + 16.
    const ui::View row =
        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = toastSpacing}, std::move(items))
            .padding(ui::EdgeInsets{.leading = leadingPadding, .trailing = showsButton ? trailingPaddingBesideButton : trailingPadding})
            .frame(ui::FixedFrame{.height = TavloLayout::Component::toastHeight});
    const ui::View surface =
        TavloGlassSurface{TavloGlassSurface::Outline::capsule(), TavloGlassSurface::GlassSource::drawnInView, false, true, row};
    // The width is capped and left flexible, so a long message is cut at its tail, while the
    // vertical size stays fixed whatever height is offered.
    return surface.frame(ui::FrameLimits{.maxWidth = TavloLayout::Component::toastMaximumWidth})
        .fixedSize(false, true)
        .accessibilityElement(ui::AccessibilityChildBehavior::contain);
}

} // namespace tavlo
