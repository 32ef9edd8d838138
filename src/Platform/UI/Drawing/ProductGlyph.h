// The product's own symbol, "tavlo.glyph": a tray with the letter T, drawn as SVG in a 24-unit
// square. The application's icon on the desktop is drawn from the same outlines.
#pragma once

#include <span>
#include <string_view>

namespace tavlo::ui {

// One outline of the glyph: SVG path data in the 24-unit square, and whether it is filled by the
// even-odd rule (the ring) rather than the non-zero one.
struct ProductGlyphPath {
    std::string_view data;
    bool evenOdd = false;
};

std::span<const ProductGlyphPath> productGlyphPaths();

// The outlines as one SVG document, black on transparent.
std::string_view productGlyphSVG();

} // namespace tavlo::ui
