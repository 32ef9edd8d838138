// Sets a text style on every text of a view at the environment's text scale: the style's font,
// its tracking (unscaled) and the line spacing that puts lines the style's scaled line height
// apart in the tree's own faces (never negative).
#pragma once

#include "TavloDesign/TavloTextStyle.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloFontModifier {
    ui::View content;
    TavloTextStyle style;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloFontModifier&) const = default;
};

ui::View tavloFont(const ui::View& view, const TavloTextStyle& style);

} // namespace tavlo
