// The faces the four font designs are drawn in, registered with Qt from the files of their Debian
// packages so that every machine draws the same text whatever fontconfig would choose:
//
// | design     | face                 | package         | weights drawn                                  |
// |------------|----------------------|-----------------|------------------------------------------------|
// | default    | Inter                | fonts-inter     | regular, medium, semibold, bold                |
// | rounded    | Quicksand, then Inter| fonts-quicksand | regular, medium, bold (semibold drawn as bold) |
// | monospaced | DejaVu Sans Mono     | fonts-dejavu-core | book (regular, medium), bold (semibold, bold)|
// | serif      | DejaVu Serif         | fonts-dejavu-core | book (regular, medium), bold (semibold, bold)|
//
// Quicksand lacks many glyphs, so rounded text falls back to Inter for them. Symbols come from the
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
