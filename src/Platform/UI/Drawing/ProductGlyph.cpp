// The glyph's outlines, black on transparent; painting takes only their coverage and fills it in
// the symbol's paint.
#include "Platform/UI/Drawing/ProductGlyph.h"

#include <array>
#include <string>

namespace tavlo::ui {

namespace {

// The tray icon's mark (two rounded squares of 9.12 points, corner 2.88, outlined 1.5 wide, in
// its 18-point canvas) scaled to the 24-unit square: the back square at (3.84, 3.84), the front
// one at (8, 8). Each outline is a ring, so the back square shows inside the front one.
constexpr std::array<ProductGlyphPath, 2> paths{{
    {"M7.68 2.84h4.48a4.84 4.84 0 0 1 4.84 4.84v4.48a4.84 4.84 0 0 1-4.84 4.84h-4.48a4.84 4.84 0 0 1-4.84-4.84v-4.48a4.84 4.84 0 0 1 "
     "4.84-4.84zM7.68 4.84h4.48a2.84 2.84 0 0 1 2.84 2.84v4.48a2.84 2.84 0 0 1-2.84 2.84h-4.48a2.84 2.84 0 0 1-2.84-2.84v-4.48a2.84 "
     "2.84 0 0 1 2.84-2.84z",
     true},
    {"M11.84 7h4.48a4.84 4.84 0 0 1 4.84 4.84v4.48a4.84 4.84 0 0 1-4.84 4.84h-4.48a4.84 4.84 0 0 1-4.84-4.84v-4.48a4.84 4.84 0 0 1 "
     "4.84-4.84zM11.84 9h4.48a2.84 2.84 0 0 1 2.84 2.84v4.48a2.84 2.84 0 0 1-2.84 2.84h-4.48a2.84 2.84 0 0 1-2.84-2.84v-4.48a2.84 2.84 "
     "0 0 1 2.84-2.84z",
     true},
}};

std::string glyphDocument()
{
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)";
    for (const ProductGlyphPath& path : paths) {
        svg += R"(<path fill="#000")";
        if (path.evenOdd)
            svg += R"( fill-rule="evenodd")";
        svg += R"( d=")";
        svg += path.data;
        svg += R"("/>)";
    }
    return svg + "</svg>";
}

} // namespace

std::span<const ProductGlyphPath> productGlyphPaths()
{
    return paths;
}

std::string_view productGlyphSVG()
{
    static const std::string svg = glyphDocument();
    return svg;
}

} // namespace tavlo::ui
