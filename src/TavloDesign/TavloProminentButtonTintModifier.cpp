#include "TavloDesign/TavloProminentButtonTintModifier.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloTheme.h"

namespace tavlo {

ui::View TavloProminentButtonTintModifier::body(ui::Context& context, const ui::View& content) const
{
    const TavloTheme theme(context);
    if (!theme.isAccentBrand())
        return content;
    return content.tint(TavloColor::accentControlFill().color(theme));
}

TavloProminentButtonTintModifier tavloProminentButtonTint()
{
    return TavloProminentButtonTintModifier{};
}

} // namespace tavlo
