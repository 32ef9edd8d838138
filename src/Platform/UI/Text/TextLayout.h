// A text laid out for one offer: its size, its lines as drawn (ellipses included) with their
// rectangles, whether it was cut short, and the factor its font was shrunk by.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavlo::ui {

struct TextLine {
    std::string text;
    // Where the line starts in the text, in bytes. A line cut short shows the text from here up to
    // its ellipsis, and may show the end of the text after it.
    std::size_t sourceBegin = 0;
    // Relative to the text's own frame, as in a left-to-right layout.
    Rect frame;
};

// Where a line's baseline lies from the top of its text: ascent and descent are centred in the
// line's height, as drawing sets them.
inline double lineBaseline(const TextLine& line, double ascent, double descent)
{
    return line.frame.minY() + (line.frame.height() - ascent - descent) / 2 + ascent;
}

struct TextLayout {
    Size size;
    std::vector<TextLine> lines;
    bool truncated = false;
    // The font is drawn at its size times this (below 1 only with a minimum scale factor).
    double scale = 1;
};

} // namespace tavlo::ui
