/*
 * Draws one rail target and makes it accept drops. body observes the shared drag state, derives
 * the hover flag and the text from it, and layers fill, outline, scale and animation over the
 * symbol and title. The drop handling comes from a DropRailDelegate for the same target, whose
 * enter and exit callbacks write the hovered value that body reads, so a drag over the button
 * leads back to a new evaluation.
 */
#include "TavloPanelUI/Drag/DropRailButton.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DropDelegate.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloPanelUI/Drag/DropRailDelegate.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

constexpr double symbolSize = 13;
constexpr double contentSpacing = 6;
constexpr double sidePadding = 12;

// Queue and Delete have tints of their own; the other three leave the switch and share the
// selection tint. The switch has no default, so a compiler that checks enum switches can point out
// a target added later.
TavloColorToken hoveredFill(DropRailTarget target)
{
    switch (target) {
    case DropRailTarget::queue:
        return TavloColor::signal().opacity(TavloAdaptive<double>(0.12, 0.18, 0.12, 0.18));
    case DropRailTarget::delete_:
        return TavloColor::statusProblem().opacity(TavloAdaptive<double>(0.12, 0.2, 0.12, 0.2));
    case DropRailTarget::newPinboard:
    case DropRailTarget::merge:
    case DropRailTarget::pin:
        break;
    }
    return TavloColor::accentTintSelection();
}

// Groups the targets as hoveredFill does; keep the two in step, or a hovered button gets a fill
// and an outline of different colours.
TavloColorToken borderColor(DropRailTarget target)
{
    switch (target) {
    case DropRailTarget::queue:
        return TavloColor::signal();
    case DropRailTarget::delete_:
        return TavloColor::statusProblem();
    case DropRailTarget::newPinboard:
    case DropRailTarget::merge:
    case DropRailTarget::pin:
        break;
    }
    return TavloColor::accent();
}

} // namespace

ui::View DropRailOutline::body(ui::Context&, const ui::View& content) const
{
    // The solid outline lies on top of the content, so hit testing is turned off for it to let the
    // pointer through to the button.
    if (hovered)
        return content.overlay(ui::Capsule().strokeBorder(border, TavloStroke::dropHover().width).allowsHitTesting(false));
    // The border colour and the capsule apply only while hovered; the dashed border takes just the
    // radius.
    return content.modifier(tavloDashedBorder(radius));
}

std::string DropRailButton::title(DropRailTarget target, const Locale& locale)
{
    switch (target) {
    case DropRailTarget::newPinboard:
        return PanelUIStrings::dropNewPinboard(locale);
    case DropRailTarget::queue:
        return PanelUIStrings::dropQueue(locale);
    case DropRailTarget::merge:
        return PanelUIStrings::dropMerge(locale);
    case DropRailTarget::pin:
        return PanelUIStrings::dropPin(locale);
    case DropRailTarget::delete_:
        return PanelUIStrings::dropDelete(locale);
    }
    // Reached only by a value outside the enumerators above, which then gets an empty title.
    return {};
}

std::string DropRailButton::symbol(DropRailTarget target)
{
    switch (target) {
    case DropRailTarget::newPinboard:
        return "plus.rectangle.on.rectangle";
    case DropRailTarget::queue:
        return "list.number";
    case DropRailTarget::merge:
        return "arrow.triangle.merge";
    case DropRailTarget::pin:
        return "pin";
    case DropRailTarget::delete_:
        return "trash";
    }
    return {};
}

// The waiting text needs exactly one pending clip: with none, or with two or more, Merge shows its
// plain title. This reads the state without observing it, so a view that shows the label has to
// observe pendingMerge itself.
std::string DropRailButton::label(const Locale& locale) const
{
    if (target == DropRailTarget::merge && controller->dragState->pendingMerge.get().size() == 1)
        return PanelUIStrings::dropMergeWaiting(locale);
    return title(target, locale);
}

ui::View DropRailButton::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    PanelDragState& drag = *controller->dragState;
    // Both states are observed for every target, so a change to either evaluates all the buttons
    // again: the one losing the hover as well as the one gaining it.
    context.observe(drag.hovered);
    context.observe(drag.pendingMerge);
    // While no target is hovered the optional is empty and equals no target, so every button is
    // drawn at rest.
    const bool hovered = drag.hovered.get() == target;
    const double height = isShelf ? shelfHeight : paletteHeight;
    // Worked out once, so the visible text and the accessibility label below cannot differ.
    const std::string text = label(locale);

    ui::View button = ui::HStack(ui::HStackLayout{.spacing = contentSpacing},
                                 {ui::Symbol(symbol(target), symbolSize, ui::Font::Weight::medium),
                                  ui::Text(text).modifier(tavloFont(TavloFont::control)).lineLimit(1)})
                          .foregroundStyle(hovered ? TavloColor::textPrimary() : TavloColor::textSecondary())
                          .padding(ui::EdgeInsets{.leading = sidePadding, .trailing = sidePadding})
                          .frame(ui::FixedFrame{.height = height});
    // Added before the outline, so the outline is drawn over the fill.
    if (hovered)
        button = button.background(ui::Capsule().fill(hoveredFill(target)));
    // Half the height makes the dashed border's ends round like the capsule: 14 in the palette at
    // 28 points, 16 in the shelf at 32.
    button = button.modifier(DropRailOutline{hovered, borderColor(target), height / 2})
                 .contentShape(ui::Capsule())
                 .scaleEffect(hovered && !reduceMotion ? hoveredScale : 1)
                 .modifier(tavloAnimation(TavloMotion::snappy(), hovered));
    // The children are ignored for accessibility, so the label has to be given here or the element
    // would have no spoken name.
    return ui::onDrop(button, DropRailDelegate::dropTypes(), DropRailDelegate{controller, target}.delegate())
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(text)
        .testTag("drop.rail." + std::string(rawValue(target)));
}

} // namespace tavlo
