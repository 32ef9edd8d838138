// The product's own symbol, "tavlo.glyph": a tray with the letter T, drawn as SVG in a 24-unit
// square.
#pragma once

#include <string_view>

namespace tavlo::ui {

std::string_view productGlyphSVG();

} // namespace tavlo::ui
