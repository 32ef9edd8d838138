// Runs a tree's animations on its frame clock. Each running animation registers here; the clock
// ticks while one runs and stops after the frame that shows the last one ending. Each tick brings
// every running value to the clock's time (so what is presented is what is on screen) and then
// tells the tree, which lays out and draws anew.
//
// Without a clock (off-screen rendering) nothing animates: every change shows at once.
#pragma once

#include "Platform/UI/Animation/FrameClock.h"

#include <functional>
#include <memory>
#include <vector>

namespace tavlo::ui {

class Element;

class AnimationRun {
public:
    virtual ~AnimationRun() = default;

    // Brings the presented value to `now`; false once it has reached its end.
    virtual bool advance(double now) = 0;

    // Runs on the main executor after the tick in which the animation ended.
    std::function<void()> finished;
    // For runs that evaluate a view anew at some frames (timelines): the element, and whether
    // this tick is one of them. A run lives in its element's state, so it goes with the element.
    Element* element = nullptr;
    bool due = false;
};

class Animator {
public:
    Animator() = default;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;
    ~Animator();

    // The clock must outlive the animator, or be replaced first.
    void setClock(FrameClock* clock);
    bool canAnimate() const { return clock_ != nullptr; }
    double now() const { return clock_ != nullptr ? clock_->now() : 0; }

    void run(const std::shared_ptr<AnimationRun>& run);
    bool isAnimating() const { return !runs_.empty(); }
    // Called after each tick with the runs whose elements are due to be evaluated anew.
    using FrameHandler = std::function<void(const std::vector<std::weak_ptr<AnimationRun>>& due)>;
    void setFrameHandler(FrameHandler handler) { frameHandler_ = std::move(handler); }

private:
    void tick();

    FrameClock* clock_ = nullptr;
    std::vector<std::weak_ptr<AnimationRun>> runs_;
    FrameHandler frameHandler_;
};

} // namespace tavlo::ui
