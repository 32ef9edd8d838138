// A symbol by its design name ("pin.circle.fill"), drawn from the symbol catalogue
// (SymbolCatalog.h) in the foreground style. `pointSize` is the size of the design's system font
// the symbol goes with; the glyph's em square, which is also the view's fixed size, is
// `symbolEmPerPoint` times that, so a symbol matches the height of text of the same size. The
// weight is the design's and is not drawn: the icon font has one weight.
//
// A name the catalogue does not know draws a dashed box of the same size and is logged once.
#pragma once

#include "Platform/UI/Text/Font.h"
#include "Platform/UI/View.h"

#include <string>

namespace tavlo::ui {

inline constexpr double symbolEmPerPoint = 1.2;

View Symbol(std::string name, double pointSize, Font::Weight weight = Font::Weight::regular);
// At the size of the environment's font.
View Symbol(std::string name);

} // namespace tavlo::ui
