/*
 * Handles Qt events in slices of up to 50 ms until the condition holds or 60 seconds pass.
 */
#include "UITestSupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace tavlo::testing {

bool processEventsUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(60'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked afresh, so a condition met in the last slice still counts.
    return done();
}

} // namespace tavlo::testing
