/*
 * Assembles a part's row from left to right, adding the badge and title only when a summary was
 * found and the remove button only under the pointer. Hovering is the row's own state; the
 * highlight and the index come from the Merge Lift.
 */
#include "TavloPanelUI/Lifts/PartRow.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"
#include "TavloPreviews/ClipDescriptor.h"

namespace tavlo {

ui::View PartRow::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The hover handler below captures this handle by value and writes through it, so entering or
    // leaving the row decides whether the button is built.
    const ui::State<bool> hovered = context.state(false);
    // The index counts from 0 and the badge from 1, so the part at index 0 shows 1.
    std::vector<ui::View> items{ui::Symbol("line.3.horizontal", 12).foregroundStyle(TavloColor::textTertiary()),
                                TavloOrderBadge{.position = index + 1, .diameter = 16}};
    // Without a summary the row still has its handle, number and remove button. With one, the
    // preview cache is dereferenced and must not be null.
    if (clip) {
        const ClipDescriptor descriptor(*clip, std::nullopt, *previewCache);
        items.push_back(TavloTypeBadge{.kind = descriptor.symbol(), .size = TavloTypeBadge::Size::mini, .clipColor = descriptor.color()});
        items.push_back(ui::Text(descriptor.title(locale))
                            .modifier(tavloFont(TavloFont::body))
                            .foregroundStyle(TavloColor::textPrimary())
                            .lineLimit(1));
    }
    // Takes up the free width, which pushes the remove button to the trailing end.
    items.push_back(ui::Spacer(0));
    if (hovered.get()) {
        // The errand travels up to the Lift, which knows how to remove a part.
        const ui::ErrandSender sender = context.environment(ui::env::errandSender);
        // Sends the zero-based index, not the number on the badge; it names the part by its
        // position when the row was built.
        items.push_back(
            ui::Button(sender.action(ui::Errand(LiftErrand{LiftErrand::Action::removeMergePart, index})), ui::Symbol("xmark", 10))
                .buttonStyle(std::make_shared<TavloIconButtonStyle>(20))
                .testTag("part.remove"));
    }
    // The fixed height keeps the row at 32 points whether or not the button is there.
    // Unhighlighted rows get a fully transparent fill, so the background has the same shape in
    // both cases.
    return ui::HStack(ui::HStackLayout{.spacing = 8}, std::move(items))
        .padding(ui::EdgeInsets{.leading = 8, .trailing = 8})
        .frame(ui::FixedFrame{.height = 32})
        .background(ui::RoundedRectangle(8).fill(isHighlighted ? TavloColor::accentTintSelection() : TavloColor::surfaceWell().opacity(0)))
        .onHover([hovered](bool inside) { hovered.set(inside); })
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .testTag("part.row");
}

} // namespace tavlo
