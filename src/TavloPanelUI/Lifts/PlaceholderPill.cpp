/*
 * Draws one placeholder as a capsule: symbol, label and, for a cursor, a dot, laid out in one row.
 * It keeps no state of its own; token and locale decide the symbol and the words.
 */
#include "TavloPanelUI/Lifts/PlaceholderPill.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Strings/OrganizationSnippetStrings.h"

namespace tavlo {
namespace {

constexpr double spacing = 4;
constexpr double sideRoom = 6;
constexpr double symbolPointSize = 10;
constexpr double dotDiameter = 6;

} // namespace

ui::View PlaceholderPill::body(ui::Context&) const
{
    // One label serves both the visible text and the accessibility text below, so the two cannot
    // differ.
    const std::string label = token.label(locale);
    std::vector<ui::View> items{
        ui::Symbol(std::string(PlaceholderToken::symbolName(token.kind)), symbolPointSize, ui::Font::Weight::medium)
            .foregroundStyle(TavloColor::glyphPrimary()),
        ui::Text(label).modifier(tavloFont(TavloFont::control)).foregroundStyle(TavloColor::textPrimary()).lineLimit(1),
    };
    if (token.kind == PlaceholderToken::Kind::cursor)
        items.push_back(ui::Circle()
                            .fill(TavloColor::statusPausedInk())
                            .frame(ui::FixedFrame{.width = dotDiameter, .height = dotDiameter})
                            .testTag("pill.dot"));
    // The padding and height come before the background so that the capsule covers the side room
    // and the full 20 points. The children are ignored for accessibility, or the symbol and text
    // could be read apart from the combined label.
    return ui::HStack({.spacing = spacing}, std::move(items))
        .padding({.leading = sideRoom, .trailing = sideRoom})
        .frame(ui::FixedFrame{.height = height})
        .background(ui::Capsule().fill(TavloColor::accentTintMulti()))
        .fixedSize()
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(OrganizationStrings::placeholderAccessibility(label, locale))
        .testTag("placeholder.pill");
}

} // namespace tavlo
