// The faces the four font designs are drawn in, registered with Qt from the files of their Debian
// packages so that every machine draws the same text whatever fontconfig would choose:
//
// | design     | face                 | package         | weights drawn                                  |
// |------------|----------------------|-----------------|------------------------------------------------|
// | default    | Inter                | fonts-inter     | regular, medium, semibold, bold                |
// | rounded    | M+ 2, then Inter     | fonts-mplus     | regular, medium, semibold, bold                |
// | monospaced | DejaVu Sans Mono     | fonts-dejavu-core | book (regular, medium), bold (semibold, bold)|
// | serif      | DejaVu Serif         | fonts-dejavu-core | book (regular, medium), bold (semibold, bold)|
//
// M+ 2 is the rounded face of the Debian packages whose letters stay distinct at a keycap's 9
// points (a double-storey "a"; Quicksand's read "Tab" as "Tob") and which has the semibold weight
// keycaps ask for. Where it lacks a glyph, rounded text falls back to Inter. Symbols come from the
// Material Icons font (fonts-material-design-icons-iconfont).
#pragma once

#include <stdexcept>
#include <string>

namespace tavlo::ui {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FontLibrary {
public:
    // Registers every face with Qt, once per process. Needs a running QGuiApplication. Throws
    // FontError naming the file and the Debian package to install when a file is missing or
    // unreadable.
    static void registerFonts();

    static const std::string& symbolFontPath();
};

} // namespace tavlo::ui
