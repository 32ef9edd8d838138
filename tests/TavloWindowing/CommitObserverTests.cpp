// The action after the next paint runs once, after the window has painted, also while a nested
// (modal) event loop runs.
#include "TavloWindowing/CommitObserver.h"

#include "UITestSupport/QtTestApplication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(CommitObserverTest, RunsOnceAfterTheNextPaintEvenInANestedLoop)
{
    testing::ensureQtApplication();
    PaintCounter window;
    window.resize(100, 100);
    window.show();

    int runs = 0;
    int paintsSeen = -1;
    CommitObserver::afterNextCommit(window, [&] {
        ++runs;
        paintsSeen = window.paints;
    });
    EXPECT_EQ(runs, 0) << "never inside the call";

    // A modal loop, as a dialog or a menu runs, serves the queued action.
    QEventLoop modal;
    QDeadlineTimer deadline(60'000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (runs > 0 || deadline.hasExpired())
            modal.quit();
    });
    poll.start(5);
    modal.exec();
    EXPECT_EQ(runs, 1);
    EXPECT_GE(paintsSeen, 1) << "the window had painted when the action ran";

    window.update();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "later paints do not run it again";
}

} // namespace
} // namespace tavlo
