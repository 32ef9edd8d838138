// A hook into the drawing of text: set as the `textRenderer` environment value, it is called for
// every text drawn below it, with the text's laid-out lines and whether it was cut short, and may
// draw into the text's own coordinates before the lines are drawn over it. The nearest renderer
// above a text is the one called; a renderer that draws nothing changes nothing.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <vector>

namespace tavlo::ui {

class GraphicsContext;

struct RenderedLine {
    // The left end of the baseline and the line's typographic extent around it.
    Point origin;
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

struct RenderedText {
    std::vector<RenderedLine> lines;
    bool truncated = false;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual void drawBeforeLines(const RenderedText& text, GraphicsContext& context) const = 0;
};

} // namespace tavlo::ui
