// A frame clock on a ContinuousClock: a timer each frame interval while running, whose tick is
// queued on the main executor. Over a VirtualClock and a ManualExecutor, a test moves time and
// runs the queued ticks itself.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/Animation/FrameClock.h"

#include <memory>
#include <optional>

namespace tavlo::ui {

class ContinuousFrameClock final : public FrameClock {
public:
    // The clock and the executor must outlive this one.
    ContinuousFrameClock(ContinuousClock& clock, MainExecutor& executor);
    ~ContinuousFrameClock() override;

    double now() const override;
    void start(std::function<void()> tick) override;
    void stop() override;
    bool isRunning() const override { return timer_.has_value(); }

private:
    void scheduleNext();

    ContinuousClock& clock_;
    MainExecutor& executor_;
    std::function<void()> tick_;
    std::optional<ContinuousClock::TimerID> timer_;
    // Ticks already queued check it: a stopped or destroyed clock ignores them.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tavlo::ui
