// A view widget shown on Qt's offscreen platform, for tests of events: it runs on the
// application's main executor (QtMainExecutor) and takes real Qt events, in points with fractions,
// through QApplication as a window would receive them.
//
//     WidgetHarness harness(Button([&] { ++taps; }, Text("OK")), {100, 40});
//     harness.click({50, 20});
//     EXPECT_EQ(taps, 1);
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Windows/QtMainExecutor.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <Qt>

#include <memory>

namespace tavlo::testing {

class WidgetHarness {
public:
    WidgetHarness(ui::View root, ui::Size size, ui::EnvironmentValues environment = {});

    ui::ViewWidget& widget() { return *widget_; }
    ui::QtMainExecutor& executor() { return *executor_; }

    // Runs the event loop until what the events queued (evaluations, repaints, actions) has run.
    void settle();
    // The tree as it is once settled and laid out.
    ui::LayoutDump dump();

    void move(ui::Point point);
    void leave();
    void press(ui::Point point, Qt::KeyboardModifiers modifiers = {});
    void release(ui::Point point, Qt::KeyboardModifiers modifiers = {});
    void click(ui::Point point, Qt::KeyboardModifiers modifiers = {});
    // Press, release, then the second press as a double click and its release.
    void doubleClick(ui::Point point);
    // A double click and a third click right after it.
    void tripleClick(ui::Point point);
    // Turns the wheel by `notches`; positive notches scroll down (the content moves up).
    void wheel(ui::Point point, int notches);

private:
    std::unique_ptr<ui::QtMainExecutor> executor_;
    std::unique_ptr<ui::ViewWidget> widget_;
    quint64 timestamp_ = 0;
    bool inGesture_ = false;

    quint64 nextTimestamp(bool sameGesture);
};

} // namespace tavlo::testing
