/*
 * Paints a view into a rectangle of a QPainter as a single frame. Each call builds a temporary
 * view tree, lays it out at exactly the rectangle's size and paints its display list, while the
 * paint caches and the measurer are kept between calls. The tree is destroyed before the executor
 * is run until idle.
 */
#include "Platform/UI/Drawing/ViewPainter.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/OneFrameExecutor.h"
#include "Platform/UI/Drawing/PaintCaches.h"
#include "Platform/UI/Drawing/QtPainter.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"

#include <QPaintDevice>
#include <QPainter>

namespace tavlo::ui {

ViewPainter::ViewPainter(const QtTextMeasurer& measurer) : measurer_(measurer), caches_(std::make_unique<PaintCaches>())
{
}

ViewPainter::~ViewPainter() = default;

void ViewPainter::paint(QPainter& painter, View view, const QRectF& rect, EnvironmentValues environment)
{
    if (rect.isEmpty())
        return;
    // A painter with no device counts as scale 1.
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    ManualExecutor& executor = oneFrameExecutor();
    {
        ViewTree tree(std::move(view), executor, measurer_, environment.with(env::displayScale, scale));
        const Size size{rect.width(), rect.height()};
        tree.layout(Proposal::exactly(size));
        painter.save();
        painter.translate(rect.topLeft());
        // Taken after the translation, so the visible area is in the coordinates the world
        // transform maps to, not in the view's own.
        const QRectF visible = painter.worldTransform().mapRect(QRectF(0, 0, rect.width(), rect.height()));
        QtPainter(measurer_, *caches_).paint(painter, tree.displayList(), visible);
        painter.restore();
    }
    // A painted face is one frame: tasks its views started end with the tree and never run later.
    executor.runUntilIdle();
}

const QtTextMeasurer& ViewPainter::sharedMeasurer()
{
    // Created on first use and shared by all callers until the program ends.
    static const QtTextMeasurer measurer;
    return measurer;
}

} // namespace tavlo::ui
