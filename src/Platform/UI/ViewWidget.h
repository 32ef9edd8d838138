// A Qt widget that shows a view tree: it lays the tree out for its size whenever it paints, draws
// it at the screen's device pixel ratio (which it also writes as the tree's display scale), and
// repaints when the tree changes on its own. The one Qt-facing header for windowing; everything
// else of the layer is Qt-free.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/PaintCaches.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewTree.h"

#include <QWidget>

namespace tavlo::ui {

class QtTextMeasurer;

class ViewWidget : public QWidget {
public:
    // The executor and measurer must outlive the widget.
    ViewWidget(View root, MainExecutor& executor, const QtTextMeasurer& measurer, EnvironmentValues environment = {}, QWidget* parent = nullptr);

    ViewTree& tree() { return tree_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QtTextMeasurer& measurer_;
    ViewTree tree_;
    PaintCaches caches_;
};

} // namespace tavlo::ui
