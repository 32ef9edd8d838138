#include "TavloPreviews/MediaPlaceholder.h"

#include "TavloDesign/TavloColor.h"

#include "Platform/UI/Shape.h"
#include "Platform/UI/Symbol.h"
#include "Platform/UI/ZStack.h"

namespace tavlo {

ui::View MediaPlaceholder::body(ui::Context&) const
{
    return ui::ZStack(std::vector<ui::View>{ui::Rectangle().fill(TavloColor::surfaceWell()),
                                            ui::Symbol(symbol, 17).foregroundStyle(TavloColor::textTertiary())})
        .accessibilityHidden();
}

} // namespace tavlo
