/*
 * Draws a capsule chip. The body reads the environment, builds the row of items once and puts
 * background, borders and hover handling into a shared closure that takes the pressed state. A
 * chip without an action shows that drawing unpressed; one with an action also hands the closure
 * to a button style, which calls it again with the button's pressed state. The kind decides
 * padding, height, fill, text and items, so a new kind has to be settled in the switches and in
 * the separate kind tests. The hash at the end has to agree with the variant's equality.
 */
#include "TavloDesign/TavloChip.h"

#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloLayout.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloDomain/HashCombiner.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

#include <memory>

namespace tavlo {
namespace {

using Kind = TavloChip::Variant::Kind;

// These sizes are plain points that do not pass through scaledMetric; of the chip's own metrics
// only the height does.
constexpr double chipGlyphPointSize = 10;
constexpr double checkmarkWidth = 14;
constexpr double removeGlyphPointSize = 9;
constexpr double removeButtonSide = 16;
constexpr double pressedScale = 0.97;

struct Padding {
    double leading;
    double trailing;
};

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// here when a kind is added. Kinds that break out share the symmetric fallback.
Padding paddingOf(Kind kind)
{
    switch (kind) {
    case Kind::query:
    case Kind::negated:
        return {8, 4};
    case Kind::filterTray:
        return {10, 10};
    case Kind::readOnly:
    case Kind::suggestion:
        break;
    }
    return {8, 8};
}

// The chip drawn for a pressed state, shared by the press style and the chip.
using ChipDrawing = std::shared_ptr<const std::function<ui::View(bool isPressed)>>;

// The pressed chip: shrunk for filter-tray chips unless motion is reduced, the change animated
// with the press motion.
struct TavloChipPressBody {
    ChipDrawing draw;
    bool scalesWhenPressed = false;
    bool isPressed = false;

    ui::View body(ui::Context& context) const
    {
        // Reduced motion holds the scale at 1, but the pressed state still reaches the closure, so
        // the fill keeps answering the press.
        const bool reduceMotion = context.environment(ui::env::reduceMotion);
        const double scale = scalesWhenPressed && isPressed && !reduceMotion ? pressedScale : 1;
        return (*draw)(isPressed).scaleEffect(scale).animation(TavloMotion::press().animation(reduceMotion), isPressed);
    }
    // The closure is compared by pointer, so two values are equal only when they share the closure
    // made by one run of TavloChip::body.
    bool operator==(const TavloChipPressBody&) const = default;
};

class TavloChipPressStyle final : public ui::ButtonStyle {
public:
    TavloChipPressStyle(bool scalesWhenPressed, ChipDrawing draw) : scalesWhenPressed_(scalesWhenPressed), draw_(std::move(draw)) { }

    // The button's own label is not used: the fill depends on the press, so the chip is drawn anew
    // from the closure. Returning a component gives that drawing a context from which to read
    // reduced motion.
    ui::View makeBody(const ui::ButtonConfiguration& configuration) const override
    {
        return TavloChipPressBody{draw_, scalesWhenPressed_, configuration.isPressed};
    }

private:
    bool scalesWhenPressed_;
    ChipDrawing draw_;
};

ui::View glyph(const ui::View& symbol, const ui::Color& color)
{
    return symbol.font(ui::Font::system(chipGlyphPointSize, ui::Font::Weight::semibold)).foregroundStyle(color);
}

// The key part in the secondary colour, then the chip's text, cut in the middle past the widest
// label.
ui::View chipLabelText(const TavloChip& chip, const TavloTheme& theme, bool isEnabled, const Locale& locale)
{
    std::vector<ui::TextRun> runs;
    // A negated chip gets no separate key run because displayText already puts the key part into
    // its phrase; adding it here would show it twice.
    if (chip.variant.kind != Kind::negated && chip.keyPart)
        runs.push_back({*chip.keyPart + " ", TavloColor::textSecondary().color(theme)});
    // Disabled outranks the kind, so a disabled read-only chip is tertiary. The key part keeps its
    // secondary colour either way. The reference binds to tokens with static lifetime, so nothing
    // is copied.
    const TavloColorToken& base = !isEnabled  ? TavloColor::textTertiary()
        : chip.variant.kind == Kind::readOnly ? TavloColor::textSecondary()
                                              : TavloColor::textPrimary();
    runs.push_back({chip.displayText(locale), base.color(theme)});
    return ui::Text(std::move(runs))
        .modifier(tavloFont(TavloFont::control))
        .lineLimit(1)
        .truncationMode(ui::TruncationMode::middle)
        .frame(ui::FrameLimits{.maxWidth = TavloLayout::Component::chipLabelMaximumWidth, .alignment = ui::Alignment::leading})
        .fixedSize(true, false);
}

// The remove button of a query chip: a cross on a well that shows under the pointer.
ui::View chipRemoveButton(const TavloChip& chip, const TavloTheme& theme, const ui::ErrandSender& send, ui::State<bool> isRemoveHovered,
                          const Locale& locale)
{
    // At rest the well is the same token at opacity 0, so the circle is always present and only
    // its colour changes. The hover state is captured by value because the handler runs after this
    // function has returned.
    const ui::View face = ui::Symbol("xmark", removeGlyphPointSize, ui::Font::Weight::semibold)
                              .foregroundStyle(TavloColor::glyphSecondary().color(theme))
                              .frame(ui::FixedFrame{removeButtonSide, removeButtonSide})
                              .background(ui::Circle().fill(
                                  (*isRemoveHovered ? TavloColor::surfaceWellStrong() : TavloColor::surfaceWell().opacity(0)).color(theme)))
                              .contentShape(ui::Circle())
                              .onHover([isRemoveHovered](bool inside) { isRemoveHovered.set(inside); });
    // Without an onRemove errand the button is still drawn and its press does nothing.
    const std::function<void()> remove = chip.onRemove ? send.action(*chip.onRemove) : [] {};
    return ui::Button(remove, face).buttonStyle(ui::plainButtonStyle()).accessibilityLabel(DesignStrings::removeFilter(locale));
}

// The checkmark of a filter-tray chip, the leading glyph, the label, the count and the remove button.
std::vector<ui::View> chipItems(const TavloChip& chip, const TavloTheme& theme, ui::View label, std::optional<ui::View> removeButton)
{
    const ui::Color glyphColour = TavloColor::glyphPrimary().color(theme);
    std::vector<ui::View> items;
    // The checkmark is present even when unselected, at opacity 0 in its fixed width, so toggling
    // the chip does not shift the label.
    if (chip.variant.kind == Kind::filterTray)
        items.push_back(
            glyph(ui::Symbol("checkmark"), glyphColour).opacity(chip.isSelected ? 1 : 0).frame(ui::FixedFrame{.width = checkmarkWidth}));
    // A negated chip shows the minus sign in place of its leading view, which is ignored.
    items.push_back(glyph(chip.variant.kind == Kind::negated ? ui::Symbol("minus.circle") : chip.leading, glyphColour));
    items.push_back(std::move(label));
    if (chip.variant.kind == Kind::filterTray && chip.count)
        items.push_back(
            ui::Text(*chip.count).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary().color(theme)));
    if (removeButton)
        items.push_back(std::move(*removeButton));
    return items;
}

} // namespace

// The stored height counts only for the kinds with a remove button; the others take theirs from
// the layout constants whatever the field holds.
double TavloChip::Variant::baseHeight() const
{
    switch (kind) {
    case Kind::query:
    case Kind::negated:
        return height;
    case Kind::filterTray:
        return TavloLayout::Component::filterChipHeight;
    case Kind::readOnly:
    case Kind::suggestion:
        break;
    }
    return TavloLayout::Component::chipHeight;
}

std::string TavloChip::displayText(const Locale& locale) const
{
    if (variant.kind != Kind::negated)
        return label;
    // Key part and label go in as one phrase, so the localized text wraps both: "type:" and
    // "image" are passed as "type: image".
    return DesignStrings::negatedFilter(keyPart ? *keyPart + " " + label : label, locale);
}

std::string TavloChip::helpText(const Locale& locale) const
{
    const std::string text = displayText(locale);
    if (variant.kind == Kind::negated || !keyPart)
        return text;
    return *keyPart + " " + text;
}

const TavloColorToken& TavloChip::fill(bool isPressed, bool isHovered, bool isEnabled) const
{
    // The function returns a reference, so this derived token must be static; a local one would
    // dangle.
    static const TavloColorToken clear = TavloColor::surfaceWell().opacity(0);
    switch (variant.kind) {
    case Kind::query:
        return TavloColor::accentTintSelection();
    case Kind::negated:
    case Kind::readOnly:
        return TavloColor::surfaceWellStrong();
    case Kind::filterTray:
        // Tested before the selection below, so a disabled filter-tray chip is clear even when
        // selected. No other kind looks at isEnabled here.
        if (!isEnabled)
            return clear;
        break;
    case Kind::suggestion:
        break;
    }
    // Selection outranks press and hover: a selected filter-tray or suggestion chip keeps its tint
    // under the pointer.
    if (isSelected)
        return TavloColor::accentTintSelection();
    return isPressed || isHovered ? TavloColor::surfaceWellStrong() : TavloColor::surfaceWell();
}

ui::View TavloChip::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const ui::State<bool> isHovered = context.state(false);
    const ui::State<bool> isRemoveHovered = context.state(false);
    const bool isEnabled = context.environment(ui::env::isEnabled);
    const Locale locale = context.environment(ui::env::locale);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    const ui::ErrandSender send = context.environment(ui::env::errandSender);
    // Every colour of the chip is the token of its appearance with the window's one accent,
    // whatever the solid background in effect.
    const TavloTheme theme(traits.appearance(), false, traits.accent);
    // The theme is captured by value because this lambda is copied into the drawing closure, which
    // can outlive this call.
    const auto color = [theme](const TavloColorToken& token) { return token.color(theme); };

    std::optional<ui::View> removeButton;
    if (variant.hasRemoveButton())
        removeButton = chipRemoveButton(*this, theme, send, isRemoveHovered, locale);
    const std::vector<ui::View> items = chipItems(*this, theme, chipLabelText(*this, theme, isEnabled, locale), std::move(removeButton));

    const Padding padding = paddingOf(variant.kind);
    const double height = scaledMetric(traits.textScale(), variant.baseHeight());
    // The closure works on this copy. Naming a member without "chip." inside it would make [=]
    // capture the this pointer, which may no longer be valid when the button style draws.
    const TavloChip chip = *this;
    const bool hovered = *isHovered;
    const ChipDrawing draw = std::make_shared<const std::function<ui::View(bool)>>([=](bool isPressed) {
        std::vector<ui::View> borders;
        // Borders are overlaid in list order, so the accent border has to be added after the
        // contrast border to lie above it.
        if (traits.isIncreasedContrast())
            borders.push_back(ui::Capsule().strokeBorder(color(TavloColor::lineCard()), traits.hairline()));
        if (chip.isSelected && chip.variant.hasRemoveButton())
            borders.push_back(ui::Capsule().strokeBorder(color(TavloColor::accent()), TavloStroke::tokenSelected().width));
        ui::View drawn = ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 4}, items)
                             .padding(ui::EdgeInsets{.leading = padding.leading, .trailing = padding.trailing})
                             .frame(ui::FixedFrame{.height = height})
                             .background(ui::Capsule().fill(color(chip.fill(isPressed, hovered, isEnabled))));
        // The borders cover the whole capsule, so they are kept out of hit testing to leave the
        // pointer to the content below, such as the remove button.
        for (const ui::View& border : borders)
            drawn = drawn.overlay(border.allowsHitTesting(false));
        return drawn.contentShape(ui::Capsule())
            .onHover([isHovered, isEnabled](bool inside) { isHovered.set(inside && isEnabled); })
            .animation(TavloMotion::hover().animation(reduceMotion), hovered);
    });

    ui::View content = (*draw)(false);
    // The unpressed drawing serves as the button's label, while the style gets the closure itself
    // to draw the pressed look.
    if (action) {
        content = ui::Button(send.action(*action), content)
                      .buttonStyle(std::make_shared<TavloChipPressStyle>(variant.kind == Kind::filterTray, draw));
    }
    // Applied after the optional button wrapping, so tooltip and accessibility are the same with
    // and without an action.
    content = content.help(helpText(locale))
                  .accessibilityElement(variant.hasRemoveButton() ? ui::AccessibilityChildBehavior::contain
                                                                  : ui::AccessibilityChildBehavior::combine);
    if (isSelected)
        content = content.accessibilityAddTraits(ui::AccessibilityTraits(ui::AccessibilityTraits::selected));
    return content;
}

} // namespace tavlo

std::size_t std::hash<tavlo::TavloChip::Variant>::operator()(const tavlo::TavloChip::Variant& variant) const noexcept
{
    tavlo::HashCombiner hash;
    hash.add(static_cast<int>(variant.kind));
    // Equal variants must hash alike, so the height is left out where equality ignores it, and
    // -0.0 is hashed as 0.0 because the two compare equal.
    if (variant.hasRemoveButton())
        hash.add(variant.height == 0 ? 0.0 : variant.height);
    return hash.value();
}
