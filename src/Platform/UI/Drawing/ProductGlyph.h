// The product's own symbol, "tavlo.glyph": the mark of the tray icon, two overlapping rounded
// squares in outline, drawn as SVG in a 24-unit square. The application's icon on the desktop and
// the welcome window are drawn from the same outlines, so the product looks alike wherever the
// user meets it.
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
