// Laying out and painting on Qt's paint events.
#include "Platform/UI/ViewWidget.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/QtPainter.h"
#include "Platform/UI/QtTextMeasurer.h"

#include <QPaintEvent>
#include <QPainter>

namespace tavlo::ui {

ViewWidget::ViewWidget(View root, MainExecutor& executor, const QtTextMeasurer& measurer, EnvironmentValues environment, QWidget* parent)
    : QWidget(parent), measurer_(measurer), tree_(std::move(root), executor, measurer, std::move(environment))
{
    tree_.setChangeHandler([this] { update(); });
}

void ViewWidget::paintEvent(QPaintEvent* event)
{
    tree_.setEnvironment(env::displayScale, devicePixelRatioF());
    tree_.layout(Proposal::exactly({static_cast<double>(width()), static_cast<double>(height())}));
    QPainter painter(this);
    QtPainter(measurer_, caches_).paint(painter, tree_.displayList(), QRectF(event->rect()));
}

} // namespace tavlo::ui
