// A push button whose face is a view of the drawing layer, painted through ViewPainter: the
// settings tiles whose look is a design drawing (layout tiles, category chips). Being a Qt button,
// it takes the keyboard (Space presses it), draws a focus ring and reads to assistive technology
// as a button, checked when it is checkable and on; its accessible name is the caller's to set.
#pragma once

#include "Platform/UI/View.h"

#include <QAbstractButton>

#include <functional>
#include <memory>

namespace tavlo::ui {
class ViewPainter;
}

namespace tavlo::settingsui {

class ViewButton : public QAbstractButton {
public:
    // The face for the button's checked state.
    using Face = std::function<ui::View(bool checked)>;

    ViewButton(Face face, QSize size, QWidget* parent = nullptr);
    ~ViewButton() override;

    QSize sizeHint() const override { return size_; }
    // The face as it is painted now.
    ui::View currentFace() const { return face_(isChecked()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Face face_;
    QSize size_;
    std::unique_ptr<ui::ViewPainter> painter_;
};

} // namespace tavlo::settingsui
