/*
 * A repeating timer flips one flag that paint reads, and blinks, colour changes and hiding ask the
 * editor for a repaint through the callback.
 */
#include "Platform/UI/Controls/AccentCaret.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace tavlo::ui {

AccentCaret::AccentCaret(std::function<void()> repaintCaret) : repaintCaret_(std::move(repaintCaret))
{
    // The flash time spans a whole on and off cycle, so half is one phase: 1000 ms gives 500. The
    // floor of 1 avoids a zero interval.
    blink_.setInterval(std::max(QApplication::cursorFlashTime() / 2, 1));
    QObject::connect(&blink_, &QTimer::timeout, [this] {
        on_ = !on_;
        repaintCaret_();
    });
}

void AccentCaret::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    repaintCaret_();
}

void AccentCaret::show(bool focused)
{
    on_ = true;
    // A flash time of zero is the desktop asking for a steady caret.
    if (focused && QApplication::cursorFlashTime() > 0)
        blink_.start();
}

void AccentCaret::hide()
{
    blink_.stop();
    repaintCaret_();
}

void AccentCaret::paint(QPainter& painter, const QRect& line, bool visible) const
{
    if (visible && on_)
        painter.fillRect(QRect(line.x(), line.y(), width, line.height()), color_);
}

} // namespace tavlo::ui
