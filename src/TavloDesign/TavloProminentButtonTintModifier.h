// Prominent buttons on the brand colour: where the accent in effect (the override, the desktop's
// or the reference accent; TavloTheme(context)) is the "brand" colour of any appearance, the
// subtree's tint becomes "accentControlFill" resolved in that theme, so filled buttons stay
// legible; any other accent leaves the view as it is.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloProminentButtonTintModifier {

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloProminentButtonTintModifier&) const = default;
};

TavloProminentButtonTintModifier tavloProminentButtonTint();

} // namespace tavlo
