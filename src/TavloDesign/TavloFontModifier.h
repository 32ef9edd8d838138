// Sets a text style on every text of a view at the environment's text scale: the style's font,
// its tracking (unscaled) and the line spacing that puts lines the style's scaled line height
// apart in the tree's own faces (never negative).
#pragma once

#include "TavloDesign/TavloTextStyle.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct TavloFontModifier {
    TavloTextStyle style;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const TavloFontModifier&) const = default;
};

TavloFontModifier tavloFont(const TavloTextStyle& style);

} // namespace tavlo
