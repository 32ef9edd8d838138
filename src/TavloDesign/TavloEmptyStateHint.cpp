/*
 * Lays out an optional keycap and a description in a row of fixed height, which a column without
 * spacing can stack evenly.
 */
#include "TavloDesign/TavloEmptyStateHint.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {
namespace {

constexpr double hintSpacing = 6;
constexpr double rowHeight = 20;

} // namespace

ui::View TavloEmptyStateHint::body(ui::Context&) const
{
    // An empty view takes the keycap's place when there is none, so the row is built the same way
    // in both cases.
    const ui::View key = keycap ? ui::View(TavloKeycap{*keycap, TavloKeycap::Style::standard(), std::nullopt}) : ui::View();
    const ui::View description =
        ui::Text(text).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).lineLimit(1);
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = hintSpacing}, {key, description})
        .frame(ui::FixedFrame{.height = rowHeight})
        .accessibilityElement(ui::AccessibilityChildBehavior::combine);
}

} // namespace tavlo
