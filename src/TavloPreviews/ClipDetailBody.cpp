#include "TavloPreviews/ClipDetailBody.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Text.h"

namespace tavlo {

namespace {

constexpr double detailSpacing = 8;

} // namespace

ui::View ClipDetailBody::body(ui::Context& context) const
{
    std::vector<ui::View> parts{
        ui::Text(descriptor.title(context.environment(ui::env::locale)))
            .modifier(tavloFont(TavloFont::bodyEmphasis))
            .foregroundStyle(TavloColor::textPrimary().resolve(context)),
    };
    if (!descriptor.facts().display.empty()) {
        parts.push_back(
            ui::Text(descriptor.facts().display).modifier(tavloFont(TavloFont::body)).foregroundStyle(TavloColor::textSecondary().resolve(context)));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = detailSpacing}, std::move(parts));
}

} // namespace tavlo
