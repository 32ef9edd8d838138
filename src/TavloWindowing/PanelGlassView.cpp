/*
 * Paints a translucent rounded rectangle behind the hosted content, over the whole widget or over
 * the region last given to followShownRegion. The setters store a value and schedule a repaint,
 * and paintEvent reads what they stored.
 */
#include "TavloWindowing/PanelGlassView.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavlo {
namespace {

constexpr int surfaceAlpha = 230;

} // namespace

PanelGlassView::PanelGlassView(double cornerRadius, QWidget* content) : cornerRadius_(cornerRadius), content_(content)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content_)
        layout->addWidget(content_);
}

void PanelGlassView::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    update();
}

void PanelGlassView::followShownRegion(const std::optional<QRectF>& inWindow)
{
    // mapTo yields this widget's origin in its window; subtracting it makes the region local. With
    // the origin at (10, 20), a region at (15, 50) becomes (5, 30).
    const std::optional<QRectF> shown = inWindow ? std::optional(inWindow->translated(-mapTo(window(), QPoint(0, 0)))) : std::nullopt;
    if (shown == shown_)
        return;
    shown_ = shown;
    update();
}

void PanelGlassView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor surface = palette().color(QPalette::Window);
    surface.setAlpha(surfaceAlpha);
    QPainterPath path;
    path.addRoundedRect(shown_.value_or(QRectF(rect())), cornerRadius_, cornerRadius_);
    painter.fillPath(path, surface);
}

} // namespace tavlo
