// The application's frame clock: a QTimer in Qt's event loop, timed by a monotonic clock.
#pragma once

#include "Platform/UI/Animation/FrameClock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace tavlo::ui {

class QtFrameClock final : public FrameClock {
public:
    QtFrameClock();

    double now() const override;
    void start(std::function<void()> tick) override;
    void stop() override;
    bool isRunning() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    QElapsedTimer elapsed_;
    std::function<void()> tick_;
};

} // namespace tavlo::ui
