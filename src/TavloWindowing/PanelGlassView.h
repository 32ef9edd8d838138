// The translucent rounded surface that wraps the panel's content when the content does not draw
// its own: a rounded rectangle of the window background at reduced opacity.
#pragma once

#include <QWidget>

namespace tavlo {

class PanelGlassView final : public QWidget {
public:
    PanelGlassView(double cornerRadius, QWidget* content);

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    QWidget* contentView() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_;
    QWidget* content_;
};

} // namespace tavlo
