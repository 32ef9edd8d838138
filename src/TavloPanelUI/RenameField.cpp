/*
 * Builds a text field that holds no text of its own: what is typed goes straight into the
 * controller's rename text, and the end of the edit is passed on as a commit or a cancel.
 */
#include "TavloPanelUI/RenameField.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/TextEntryKeys.h"

namespace tavlo {

ui::View RenameField::body(ui::Context&) const
{
    // The bindings and end handlers each capture this pointer by value, so they keep the
    // controller alive and do not refer back to this view.
    const std::shared_ptr<PanelController> owner = controller;
    // Shown only while a rename runs, so it takes the keyboard as it appears; losing it ends nothing.
    const ui::Binding<bool> focused{[owner] { return owner->renaming.get().has_value(); }, [](bool) {}};
    // Reading and writing the same observable means a commit finds the latest typed text already
    // in the controller.
    const ui::View field = ui::TextField({.text = {[owner] { return owner->renameText.get(); },
                                                   [owner](std::string text) { owner->renameText.set(std::move(text)); }}})
                               .focused(focused);
    return endingTextEntry(
               field, [owner] { owner->commitRename(); }, [owner] { owner->cancelRename(); })
        .modifier(tavloFont(style))
        .foregroundStyle(TavloColor::textPrimary())
        .padding(ui::EdgeInsets{.leading = sidePadding, .trailing = sidePadding})
        .background(ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceWell()))
        .overlay(ui::RoundedRectangle(cornerRadius).strokeBorder(TavloColor::accent(), outlineWidth));
}

} // namespace tavlo
