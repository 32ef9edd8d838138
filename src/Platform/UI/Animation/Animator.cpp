/*
 * Steps registered runs on each clock tick and drops those that have ended. The clock runs only
 * while there are runs, and runs are held weakly, so one whose owner lets go disappears at the
 * next tick.
 */
#include "Platform/UI/Animation/Animator.h"

#include <algorithm>

namespace tavlo::ui {

Animator::~Animator()
{
    // Stops the clock, whose callback captures `this`.
    setClock(nullptr);
}

void Animator::setClock(FrameClock* clock)
{
    if (clock_ != nullptr)
        clock_->stop();
    clock_ = clock;
    // Runs added while there was no clock start moving here.
    if (clock_ != nullptr && !runs_.empty())
        clock_->start([this] { tick(); });
}

void Animator::run(const std::shared_ptr<AnimationRun>& run)
{
    // A run retargeted in mid-motion registers again; a second entry would advance it twice per
    // tick.
    if (std::none_of(runs_.begin(), runs_.end(), [&](const auto& known) { return known.lock() == run; }))
        runs_.push_back(run);
    if (clock_ != nullptr && !clock_->isRunning())
        clock_->start([this] { tick(); });
}

void Animator::tick()
{
    double now = clock_->now();
    std::vector<std::function<void()>> endings;
    std::vector<std::weak_ptr<AnimationRun>> due;
    std::erase_if(runs_, [&](const std::weak_ptr<AnimationRun>& weak) {
        auto run = weak.lock();
        if (!run)
            return true;
        if (run->advance(now)) {
            if (run->due)
                due.push_back(weak);
            return false;
        }
        // Copied, so the ending outlives its run.
        if (run->finished)
            endings.push_back(run->finished);
        return true;
    });
    if (runs_.empty())
        clock_->stop();
    // Endings may drop the elements that own other runs, so they come after the sweep.
    for (auto& ending : endings)
        ending();
    if (frameHandler_)
        frameHandler_(due);
}

} // namespace tavlo::ui
