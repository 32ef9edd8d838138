// Draws the tray glyphs with QPainter on an 18 × 18 point canvas, y pointing down. The front
// square wears the primary colour, the back square the secondary at 60 %, and the badges, the
// paused slash and the update dot the secondary colour. Each badge first clears a region of the
// squares (the knockout) so it stands free of their outlines.
//
// Trays do not tint pictures, so the ink is chosen by the caller from the colour scheme. Trays
// show no text either: the queue count is drawn as a small badge of tabular digits at the bottom
// right, cut out of the glyph.
#pragma once

#include "TavloMenuBarUI/MenuBarGlyph.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <optional>

class QPainter;

namespace tavlo::MenuBarGlyphPainter {

inline constexpr double canvasSize = 18;

struct Look {
    MenuBarGlyph glyph = MenuBarGlyph::normal;
    bool showsUpdateDot = false;
    std::optional<std::int64_t> queueCount;
    QColor primary;
    QColor secondary;
    // A pulse's lift (negative is up) and tilt (positive is clockwise) about the bottom centre.
    double offsetY = 0;
    double rotation = 0;
};

// The glyph alone, without dot or count, onto a painter already scaled to the canvas.
void draw(QPainter& painter, MenuBarGlyph glyph, const QColor& primary, const QColor& secondary);
// The whole look as a transparent square image of that many pixels.
QImage image(const Look& look, int pixels);

} // namespace tavlo::MenuBarGlyphPainter
