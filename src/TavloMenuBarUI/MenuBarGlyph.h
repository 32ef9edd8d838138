// The six pictures of the tray icon: two overlapping rounded squares, alone or with a badge that
// says why capture is not in its normal state. Drawing is MenuBarGlyphPainter's.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tavlo {

enum class MenuBarGlyph { normal, paused, alert, ignoreNextCopy, copyOnly, locked };

inline constexpr std::array<MenuBarGlyph, 6> allMenuBarGlyphs{MenuBarGlyph::normal,         MenuBarGlyph::paused,   MenuBarGlyph::alert,
                                                              MenuBarGlyph::ignoreNextCopy, MenuBarGlyph::copyOnly, MenuBarGlyph::locked};

// "tavlo-menubar", "tavlo-menubar-paused", … as icon names carry them.
std::string_view rawValue(MenuBarGlyph glyph);
// The glyph whose raw value is exactly the text; none for any other text.
std::optional<MenuBarGlyph> menuBarGlyph(std::string_view rawValue);

} // namespace tavlo
