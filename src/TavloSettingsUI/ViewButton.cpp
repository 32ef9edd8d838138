/*
 * Paints a view supplied by the caller as a button's face, asking for it at each paint so that the
 * checked state is current.
 */
#include "TavloSettingsUI/ViewButton.h"

#include "Platform/UI/Drawing/ViewPainter.h"

#include <QPainter>

namespace tavlo::settingsui {

namespace {

constexpr double viewButtonFocusRadius = 8;

} // namespace

ViewButton::ViewButton(Face face, QSize size, QWidget* parent)
    : QAbstractButton(parent), face_(std::move(face)), size_(size),
      painter_(std::make_unique<ui::ViewPainter>(ui::ViewPainter::sharedMeasurer()))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Defined here, where ViewPainter is a complete type; the unique_ptr could not delete it from the
// header.
ViewButton::~ViewButton() = default;

void ViewButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_->paint(painter, currentFace(), QRectF(rect()));
    // Drawn after the face, which would otherwise cover it. The pen is 2 wide and centred on its
    // path, so an inset of 1 keeps the whole ring inside the widget.
    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Highlight), 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), viewButtonFocusRadius, viewButtonFocusRadius);
    }
}

} // namespace tavlo::settingsui
