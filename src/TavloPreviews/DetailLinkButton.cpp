#include "TavloPreviews/DetailLinkButton.h"

#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/ControlSize.h"
#include "Platform/UI/OpenURLAction.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Symbol.h"
#include "Platform/UI/Text.h"

namespace tavlo {

namespace {

constexpr double linkButtonSymbolSpacing = 4;

} // namespace

ui::View DetailLinkButton::body(ui::Context& context) const
{
    if (!destination)
        return {};
    const ui::OpenURLAction openURL = context.environment(ui::env::openURL);
    return ui::Button([openURL, url = *destination] { openURL(url); },
                      ui::HStack({.spacing = linkButtonSymbolSpacing}, {ui::Symbol(symbol).accessibilityHidden(true), ui::Text(title)}))
        .modifier(tavloFont(TavloFont::control))
        .buttonStyle(ui::borderedButtonStyle())
        .controlSize(ui::ControlSize::small)
        .accessibilityLabel(title)
        .testTag("detail.linkButton");
}

} // namespace tavlo
