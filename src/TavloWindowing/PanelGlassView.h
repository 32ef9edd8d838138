// The translucent rounded surface that wraps the panel's content when the content does not draw
// its own: a rounded rectangle of the window background at reduced opacity. While the window is cut
// to a part of itself (the panel's lip during a drag), the surface is that part alone.
#pragma once

#include "Platform/UI/Layout/ShownRegionFollower.h"

#include <QWidget>

#include <optional>

namespace tavlo {

class PanelGlassView final : public QWidget, public ui::ShownRegionFollower {
public:
    PanelGlassView(double cornerRadius, QWidget* content);

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    QWidget* contentView() const { return content_; }
    void followShownRegion(const std::optional<QRectF>& inWindow) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_;
    QWidget* content_;
    // In this widget's points.
    std::optional<QRectF> shown_;
};

} // namespace tavlo
