// The colourful backdrop behind a preview cell: a gradient from the top-leading to the
// bottom-trailing corner through "brandDeep", "brand", "signal" and "brandPaper", each the token's
// plain dark value in the dark colour scheme and its light value otherwise (never an
// increased-contrast value, so a forced-contrast cell shows the same backdrop as its scheme).
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloPreviewBackdrop {
    ui::View body(ui::Context& context) const;
    bool operator==(const TavloPreviewBackdrop&) const = default;
};

} // namespace tavlo
