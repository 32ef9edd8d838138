// The glyph's outline: a rounded square ring with a T inside, black on transparent; painting
// takes only its coverage and fills it in the symbol's paint.
#include "Platform/UI/Drawing/ProductGlyph.h"

#include <array>
#include <string>

namespace tavlo::ui {

namespace {

constexpr std::array<ProductGlyphPath, 2> paths{{
    {"M7 3h10a4 4 0 0 1 4 4v10a4 4 0 0 1-4 4H7a4 4 0 0 1-4-4V7a4 4 0 0 1 4-4zm0 2a2 2 0 0 0-2 2v10a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V7a2 2 0 "
     "0 0-2-2z",
     true},
    {"M8 8h8v2.2h-2.9V17h-2.2v-6.8H8z", false},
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
