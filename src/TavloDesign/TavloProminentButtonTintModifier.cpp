#include "TavloDesign/TavloProminentButtonTintModifier.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloTheme.h"

namespace tavlo {

ui::View TavloProminentButtonTintModifier::body(ui::Context& context) const
{
    const TavloTheme theme(context);
    if (!theme.isAccentBrand())
        return content;
    return content.tint(TavloColor::accentControlFill().color(theme));
}

ui::View tavloProminentButtonTint(const ui::View& view)
{
    return TavloProminentButtonTintModifier{view};
}

} // namespace tavlo
