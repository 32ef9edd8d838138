/*
 * Draws a key cap in one of two forms, a large one that reacts to presses and an inline one sized
 * by the text scale, then turns either into a single accessibility element. Both clip the face
 * with its bottom line to a rounded shape first and add the border afterwards. The traits supply
 * the appearance for the colours, and tracking() serves the inline form alone.
 */
#include "TavloDesign/TavloKeycap.h"

#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloRadius.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"

#include <array>

namespace tavlo {
namespace {

using namespace TavloLayout::Component;

// Used both as the thickness of the line and as the distance a pressed key moves down, so the key
// sinks by exactly the line it loses.
constexpr double largeBottomLine = 2;
constexpr double onSwatchOpacity = 0.85;

// Fixes only the height, leaving the width to the key the line is laid over.
ui::View bottomLine(double height, ui::Color color)
{
    return ui::Rectangle().fill(color).frame(ui::FixedFrame{.height = height});
}

} // namespace

double TavloKeycap::tracking(std::string_view label)
{
    constexpr std::array<std::string_view, 4> modifiers{"⌃", "⌥", "⇧", "⌘"};
    // Characters are counted, not bytes: "⌘" takes three bytes in UTF-8 but is one character and
    // gets 0.2, while "⌘K" goes on to match and gets 1.0. An empty label also returns here.
    if (characterCount(label) <= 1)
        return 0.2;
    const std::string_view first = characterPrefix(label, 1);
    for (std::string_view modifier : modifiers) {
        if (first == modifier)
            return 1.0;
    }
    return 0.2;
}

ui::View TavloKeycap::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const TavloAppearance appearance = traits.appearance();
    // Passes only the appearance, so the accent and the opaque fills of theme() play no part in a
    // key's colours.
    const auto color = [appearance](const TavloColorToken& token) { return token.reference(appearance).color(); };

    ui::View key;
    if (style.kind == Style::Kind::large) {
        const ui::Shape shape = ui::RoundedRectangle(keycapLargeRadius);
        // Unqualified `keycapLarge` is the side length from TavloLayout::Component; the text style
        // of that name needs its TavloFont prefix. The side is a minimum, so larger text can grow
        // the key.
        ui::View face = ui::Text(label)
                            .modifier(tavloFont(TavloFont::keycapLarge))
                            .foregroundStyle(color(TavloColor::textPrimary()))
                            .frame(ui::FrameLimits{.minWidth = keycapLarge, .minHeight = keycapLarge})
                            .background(shape.fill(color(TavloColor::surfaceCard())))
                            .overlay(style.isPressed ? ui::View() : bottomLine(largeBottomLine, color(TavloColor::keycapInnerShadow())),
                                     ui::Alignment::bottom)
                            .clipShape(shape);
        key = face.modifier(tavloBorder(TavloColor::lineCard(), keycapLargeRadius))
                  .offset(0, style.isPressed ? largeBottomLine : 0)
                  .modifier(tavloAnimation(TavloMotion::press(), style.isPressed));
    } else {
        // Serves as minimum and maximum height, which pins the height, but only as minimum width:
        // a short label gives a square key and a longer one widens it.
        const double side = scaledMetric(traits.textScale(), keycapHeight);
        const ui::Shape shape = ui::RoundedRectangle(TavloRadius::keycap);
        const TavloColorToken face =
            style.kind == Style::Kind::onSwatch ? TavloColor::surfaceCard().opacity(onSwatchOpacity) : TavloColor::surfaceCard();
        const ui::View cap = ui::Text(label)
                                 .font(TavloFont::keycap.font(traits.textScale()))
                                 .tracking(tracking(label))
                                 .foregroundStyle(color(TavloColor::textSecondary()))
                                 .lineLimit(1)
                                 .fixedSize()
                                 .padding(ui::EdgeInsets{.leading = keycapPadding, .trailing = keycapPadding})
                                 .frame(ui::FrameLimits{.minWidth = side, .minHeight = side, .maxHeight = side})
                                 .background(shape.fill(color(face)))
                                 .overlay(bottomLine(traits.pixel(), color(TavloColor::keycapInnerShadow())), ui::Alignment::bottom)
                                 .clipShape(shape);
        key = cap.modifier(tavloBorder(TavloColor::lineCard(), TavloRadius::keycap));
    }
    // The children are ignored so that the key is read once, by its label. A given label replaces
    // the drawn one even when it is an empty string.
    return key.accessibilityElement(ui::AccessibilityChildBehavior::ignore).accessibilityLabel(accessibilityLabel.value_or(label));
}

} // namespace tavlo
