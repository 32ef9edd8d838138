/*
 * Maps glyphs to icon names and back; the switch is the only list of names, and the way back
 * searches it through allMenuBarGlyphs, so a glyph left out there is never found.
 */
#include "TavloMenuBarUI/MenuBarGlyph.h"

namespace tavlo {

std::string_view rawValue(MenuBarGlyph glyph)
{
    switch (glyph) {
    case MenuBarGlyph::normal:
        return "tavlo-menubar";
    case MenuBarGlyph::paused:
        return "tavlo-menubar-paused";
    case MenuBarGlyph::alert:
        return "tavlo-menubar-alert";
    case MenuBarGlyph::ignoreNextCopy:
        return "tavlo-menubar-ignore";
    case MenuBarGlyph::copyOnly:
        return "tavlo-menubar-copyonly";
    case MenuBarGlyph::locked:
        return "tavlo-menubar-locked";
    }
    // Reached only by a value outside the enum.
    return {};
}

std::optional<MenuBarGlyph> menuBarGlyph(std::string_view text)
{
    for (const MenuBarGlyph glyph : allMenuBarGlyphs)
        if (rawValue(glyph) == text)
            return glyph;
    return std::nullopt;
}

} // namespace tavlo
