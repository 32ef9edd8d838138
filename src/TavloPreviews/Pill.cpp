/*
 * Draws a snippet placeholder as a symbol and a label inside a tinted capsule. The kind picks the
 * symbol, while kind, argument and locale together pick the label. One flag switches both text
 * style and height, and one ink colours symbol and text alike.
 */
#include "TavloPreviews/Pill.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

constexpr double symbolPointSize = 10;
constexpr double itemSpacing = 4;
constexpr double innerPadding = 6;
constexpr double outerPadding = 2;
constexpr double fullHeight = 20;
constexpr double cardHeight = 16;

} // namespace

std::string_view Pill::symbolName(TemplatePiece::Placeholder::Kind kind)
{
    using Kind = TemplatePiece::Placeholder::Kind;
    // There is no default case, so compilers can warn when a new kind lacks a symbol. The return
    // after the switch serves values outside the enum.
    switch (kind) {
    case Kind::date:
        return "calendar";
    case Kind::time:
        return "clock";
    case Kind::dateTime:
        return "calendar.badge.clock";
    case Kind::clipboard:
        return "doc.on.clipboard";
    case Kind::clip:
        return "doc.on.doc";
    case Kind::cursor:
        return "character.cursor.ibeam";
    case Kind::input:
        return "rectangle.and.pencil.and.ellipsis";
    case Kind::choice:
        return "list.bullet";
    case Kind::snippet:
        return "text.insert";
    }
    return "list.bullet";
}

ui::View Pill::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const ui::Color ink = TavloColor::textPrimary().resolve(context);
    const std::string label = PreviewsStrings::snippet(placeholder.kind, placeholder.argument, locale);
    // The order of the modifiers matters: padding and height set before the background give the
    // capsule its size, while the padding after it stays untinted. Two adjacent pills thus stand 2
    // + 2 = 4 points apart.
    return ui::HStack({.spacing = itemSpacing},
                      {
                          ui::Symbol(std::string(symbolName(placeholder.kind)), symbolPointSize, ui::Font::Weight::semibold),
                          ui::Text(label).modifier(tavloFont(isFull ? TavloFont::control : TavloFont::meta)).lineLimit(1),
                      })
        .foregroundStyle(ink)
        .padding({.leading = innerPadding, .trailing = innerPadding})
        .frame(ui::FixedFrame{.height = isFull ? fullHeight : cardHeight})
        .background(ui::Capsule().fill(TavloColor::accentTintMulti().resolve(context)))
        .padding({.leading = outerPadding, .trailing = outerPadding});
}

} // namespace tavlo
