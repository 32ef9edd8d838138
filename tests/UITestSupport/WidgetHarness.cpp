// Events are sent through QApplication::notify, as Qt delivers the window system's, so filters and
// propagation apply; a few rounds of the event loop run what they queued and what that queued.
#include "UITestSupport/WidgetHarness.h"

#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <stdexcept>

namespace tavlo::testing {
namespace {

constexpr int settlingRounds = 8;

QPointF qtPoint(ui::Point point)
{
    return {point.x, point.y};
}

} // namespace

WidgetHarness::WidgetHarness(ui::View root, ui::Size size, ui::EnvironmentValues environment)
{
    ensureQtApplication();
    executor_ = std::make_unique<ui::QtMainExecutor>();
    widget_ = std::make_unique<ui::ViewWidget>(std::move(root), *executor_, testMeasurer(), std::move(environment));
    widget_->resize(static_cast<int>(size.width), static_cast<int>(size.height));
    // Away from the pointer's resting place at the screen's corner, so the window starts with the
    // pointer outside it and only the test moves it in.
    widget_->move(100, 100);
    widget_->show();
    widget_->activateWindow();
    if (!QTest::qWaitForWindowExposed(widget_.get()))
        throw std::runtime_error("The test window was never exposed on the offscreen platform");
    settle();
}

void WidgetHarness::settle()
{
    for (int round = 0; round < settlingRounds; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

ui::LayoutDump WidgetHarness::dump()
{
    settle();
    widget_->layoutIfNeeded();
    return widget_->tree().dump();
}

void WidgetHarness::move(ui::Point point)
{
    QMouseEvent event(QEvent::MouseMove, qtPoint(point), widget_->mapToGlobal(qtPoint(point)), Qt::NoButton, QApplication::mouseButtons(),
                      {}, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(widget_.get(), &event);
    settle();
}

void WidgetHarness::leave()
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget_.get(), &event);
    settle();
}

quint64 WidgetHarness::nextTimestamp(bool sameGesture)
{
    // Clicks of one gesture come well within the double-click interval, and separate clicks well
    // after it, as a person's would.
    timestamp_ += sameGesture ? 10 : 10'000;
    return timestamp_;
}

void WidgetHarness::press(ui::Point point, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(QEvent::MouseButtonPress, qtPoint(point), widget_->mapToGlobal(qtPoint(point)), Qt::LeftButton, Qt::LeftButton,
                      modifiers, QPointingDevice::primaryPointingDevice());
    event.setTimestamp(nextTimestamp(inGesture_));
    QApplication::sendEvent(widget_.get(), &event);
    settle();
}

void WidgetHarness::release(ui::Point point, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(QEvent::MouseButtonRelease, qtPoint(point), widget_->mapToGlobal(qtPoint(point)), Qt::LeftButton, Qt::NoButton,
                      modifiers, QPointingDevice::primaryPointingDevice());
    event.setTimestamp(nextTimestamp(true));
    QApplication::sendEvent(widget_.get(), &event);
    settle();
}

void WidgetHarness::click(ui::Point point, Qt::KeyboardModifiers modifiers)
{
    press(point, modifiers);
    release(point, modifiers);
}

void WidgetHarness::doubleClick(ui::Point point)
{
    click(point);
    QMouseEvent second(QEvent::MouseButtonDblClick, qtPoint(point), widget_->mapToGlobal(qtPoint(point)), Qt::LeftButton, Qt::LeftButton,
                       {}, QPointingDevice::primaryPointingDevice());
    second.setTimestamp(nextTimestamp(true));
    QApplication::sendEvent(widget_.get(), &second);
    settle();
    release(point);
}

void WidgetHarness::tripleClick(ui::Point point)
{
    doubleClick(point);
    inGesture_ = true;
    click(point);
    inGesture_ = false;
}

void WidgetHarness::wheel(ui::Point point, int notches)
{
    QWheelEvent event(qtPoint(point), widget_->mapToGlobal(qtPoint(point)), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget_.get(), &event);
    settle();
}

} // namespace tavlo::testing
