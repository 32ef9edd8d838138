// The main executor on Qt's event loop: jobs run later, in order, on the GUI thread, as the
// executor's own, wherever they were queued from.
#include "Platform/UI/Windows/QtMainExecutor.h"

#include "UITestSupport/QtTestApplication.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tavlo::ui {
namespace {

// A job queued from inside a job needs a later turn of the loop, so one round may not be enough;
// four leave room for that. processEvents handles what is pending and returns, so a lost job makes
// the test fail instead of hang.
void runEventLoop()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

TEST(QtMainExecutorTest, RunsJobsLaterInOrderAsTheCurrentExecutor)
{
    testing::ensureQtApplication();
    QtMainExecutor executor;
    std::vector<int> ran;
    executor.execute([&] {
        EXPECT_TRUE(executor.isCurrent());
        ran.push_back(1);
        // Queued while job 1 runs, this job stands behind job 2, which was queued before the loop
        // turned at all. That is why the final order is 1, 2, 3.
        executor.execute([&] { ran.push_back(3); });
        EXPECT_EQ(ran, std::vector<int>{1}) << "a job queued from a job waits for a later turn";
    });
    executor.execute([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty()) << "queuing never runs a job inline";
    // The test body is on the GUI thread too, so being current means being inside one of the
    // executor's jobs, not merely on its thread.
    EXPECT_FALSE(executor.isCurrent());
    runEventLoop();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(QtMainExecutorTest, JobsQueuedFromAnotherThreadRunOnTheGuiThread)
{
    testing::ensureQtApplication();
    QtMainExecutor executor;
    std::vector<QThread*> threads;
    std::thread worker([&] {
        for (int job = 0; job < 3; ++job)
            executor.execute([&] { threads.push_back(QThread::currentThread()); });
    });
    // Joining first means all three jobs are queued before the loop turns, and the vector needs no
    // lock.
    worker.join();
    runEventLoop();
    EXPECT_EQ(threads, std::vector<QThread*>(3, QCoreApplication::instance()->thread()));
}

TEST(QtMainExecutorTest, JobsStillQueuedWhenTheExecutorGoesAreDropped)
{
    testing::ensureQtApplication();
    bool ran = false;
    {
        // The inner scope ends the executor before the loop turns, while the flag outlives it and
        // would show a job that still ran.
        QtMainExecutor executor;
        executor.execute([&] { ran = true; });
    }
    runEventLoop();
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace tavlo::ui
