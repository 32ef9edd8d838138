#include "TavloPanelUI/RenameField.h"

#include "Platform/UI/Shape.h"
#include "Platform/UI/TextField.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

ui::View RenameField::body(ui::Context&) const
{
    const std::shared_ptr<PanelController> owner = controller;
    return ui::TextField({.text = {[owner] { return owner->renameText.get(); }, [owner](std::string text) { owner->renameText.set(std::move(text)); }},
                          .focusRequest = 1,
                          .onSubmit = [owner] { owner->commitRename(); }})
        .modifier(tavloFont(style))
        .foregroundStyle(TavloColor::textPrimary())
        .padding(ui::EdgeInsets{.leading = sidePadding, .trailing = sidePadding})
        .background(ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceWell()))
        .overlay(ui::RoundedRectangle(cornerRadius).strokeBorder(TavloColor::accent(), outlineWidth));
}

} // namespace tavlo
