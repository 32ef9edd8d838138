// Draws a view into part of a Qt widget's painting: for widgets (list delegates, buttons) whose
// face is a view of this layer. The view is laid out for exactly the rectangle's size, with the
// painter's device pixel ratio as its display scale, and painted at the rectangle's origin.
// Main thread only; a painter keeps its image and symbol caches between paints.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/View.h"

#include <memory>

class QPainter;
class QRectF;

namespace tavlo::ui {

class PaintCaches;
class QtTextMeasurer;

class ViewPainter {
public:
    // The measurer must outlive the painter.
    explicit ViewPainter(const QtTextMeasurer& measurer);
    ~ViewPainter();
    ViewPainter(const ViewPainter&) = delete;
    ViewPainter& operator=(const ViewPainter&) = delete;

    void paint(QPainter& painter, View view, const QRectF& rect, EnvironmentValues environment = {});

    // The measurer widgets of the application share for the views they paint.
    static const QtTextMeasurer& sharedMeasurer();

private:
    const QtTextMeasurer& measurer_;
    std::unique_ptr<PaintCaches> caches_;
};

} // namespace tavlo::ui
