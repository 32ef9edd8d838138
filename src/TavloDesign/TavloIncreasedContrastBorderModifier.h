// A one-point "lineCard" outline inside the shape's edge, drawn only under increased contrast (the
// desktop's or forced); in standard contrast the view is left as it is. It takes no pointer
// events.
#pragma once

#include "TavloDesign/TavloSurfaceShape.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloIncreasedContrastBorderModifier {
    TavloSurfaceShape shape;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloIncreasedContrastBorderModifier&) const = default;
};

TavloIncreasedContrastBorderModifier tavloIncreasedContrastBorder(double cornerRadius);

} // namespace tavlo
