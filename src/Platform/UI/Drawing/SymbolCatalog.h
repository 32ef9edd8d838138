// The symbols views draw by the design's names ("pin.circle.fill", "doc.on.clipboard"), each
// resolved to a glyph of the Material Icons font (MaterialIcons-Regular.ttf of the Debian package
// fonts-material-design-icons-iconfont), or to the product's own glyph, "tavlo.glyph".
//
// Design names that share a Material glyph are told apart by a decoration drawn with it: a
// stroked circle around it, the glyph knocked out of a filled circle, or the glyph's outline alone
// (the font's glyphs are filled, so "pin" is the outline of the filled "pin.fill"). Glyphs that
// face a direction are flipped horizontally in right-to-left layouts.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tavlo::ui {

enum class SymbolDecoration { none, circle, filledCircle, outlined };

struct SymbolGlyph {
    // The Material Icons codepoint; 0 for the product's own glyph.
    char32_t codepoint = 0;
    SymbolDecoration decoration = SymbolDecoration::none;
    bool mirrorsInRightToLeft = false;

    bool isProductGlyph() const { return codepoint == 0; }
    bool operator==(const SymbolGlyph&) const = default;
};

class SymbolCatalog {
public:
    static constexpr std::string_view productGlyphName = "tavlo.glyph";
    // The design's image of the product ("tavlo") draws the same glyph.
    static constexpr std::string_view productImageName = "tavlo";

    // The glyph of a design name; none for a name the catalogue does not know.
    static std::optional<SymbolGlyph> glyph(std::string_view name);
    // Every design name the catalogue knows, sorted.
    static std::vector<std::string_view> names();
    // The Material Icons name a design name is drawn with; none for the product's own glyph and
    // for unknown names.
    static std::optional<std::string_view> materialName(std::string_view name);
};

} // namespace tavlo::ui
