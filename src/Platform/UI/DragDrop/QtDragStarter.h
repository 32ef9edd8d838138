// The window's drag starter (DragStarter.h) on Qt: a QDrag from the window's widget with one
// QtDragMimeData, offering the copy operation alone. For the layer's Qt code only.
#pragma once

#include "Platform/UI/DragDrop/DragStarter.h"

#include <Qt>

class QWidget;

namespace tavlo {
class MainExecutor;
}

namespace tavlo::ui {

class QtDragStarter final : public DragStarter {
public:
    static constexpr Qt::DropActions offeredActions = Qt::CopyAction;

    // The widget and the executor must outlive the starter's drags.
    QtDragStarter(QWidget& source, MainExecutor& executor) : source_(source), executor_(executor) { }

    void beginDrag(DragRequest request) override;

private:
    QWidget& source_;
    MainExecutor& executor_;
};

} // namespace tavlo::ui
