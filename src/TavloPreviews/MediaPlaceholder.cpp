/*
 * Layers the symbol over a filled rectangle, which comes first so that it lies behind; hiding the
 * stack hides both from accessibility.
 */
#include "TavloPreviews/MediaPlaceholder.h"

#include "TavloDesign/TavloColor.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Layout/ZStack.h"

namespace tavlo {

ui::View MediaPlaceholder::body(ui::Context&) const
{
    return ui::ZStack(std::vector<ui::View>{ui::Rectangle().fill(TavloColor::surfaceWell()),
                                            ui::Symbol(symbol, 17).foregroundStyle(TavloColor::textTertiary())})
        .accessibilityHidden();
}

} // namespace tavlo
