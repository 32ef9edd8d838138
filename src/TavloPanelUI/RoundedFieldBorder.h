// The rounded border of the text and amount fields in organization sheets: the field inset by 4
// beside and 3 above and below, over the well's fill, inside a hairline of radius 5.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct RoundedFieldBorder {
    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const RoundedFieldBorder&) const = default;
};

} // namespace tavlo
