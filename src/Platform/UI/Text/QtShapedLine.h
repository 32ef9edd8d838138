// One line of text shaped by QtTextMeasurer: its glyph runs, placed relative to the left end of
// its baseline, and its advance. For the layer's Qt code only.
#pragma once

#include <QGlyphRun>
#include <QList>

namespace tavlo::ui {

struct QtShapedLine {
    QList<QGlyphRun> runs;
    double width = 0;
};

} // namespace tavlo::ui
