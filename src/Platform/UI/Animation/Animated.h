// A value that moves to each new target along the animation it was given, from the value on
// screen when the change came, and jumps without one. Kept by the element that shows it and
// registered with the tree's animator while it runs.
#pragma once

#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/Animation/Animator.h"
#include "Platform/UI/Animation/Interpolation.h"

#include <memory>
#include <optional>

namespace tavlo::ui {

template <typename T> class Animated final : public AnimationRun, public std::enable_shared_from_this<Animated<T>> {
public:
    explicit Animated(T value) : from_(value), to_(value), presented_(std::move(value)) { }

    const T& presented() const { return presented_; }
    const T& target() const { return to_; }
    bool isRunning() const { return running_; }

    void set(T target, const std::optional<Animation>& animation, Animator& animator)
    {
        if (target == to_ && (running_ || presented_ == to_))
            return;
        to_ = std::move(target);
        if (!animation || animation->isNone() || !animator.canAnimate()) {
            from_ = to_;
            presented_ = to_;
            running_ = false;
            return;
        }
        from_ = presented_;
        animation_ = *animation;
        start_ = animator.now();
        running_ = true;
        animator.run(this->shared_from_this());
    }

    // Moves the end of a running animation without restarting it (a frame whose container moves
    // while it animates); without one, jumps.
    void retarget(T target)
    {
        to_ = std::move(target);
        if (!running_)
            from_ = presented_ = to_;
    }

    bool advance(double now) override
    {
        double elapsed = now - start_;
        presented_ = interpolate(from_, to_, animation_.progress(elapsed));
        running_ = elapsed < animation_.totalDuration();
        if (!running_)
            presented_ = to_;
        return running_;
    }

private:
    T from_;
    T to_;
    T presented_;
    Animation animation_;
    double start_ = 0;
    bool running_ = false;
};

} // namespace tavlo::ui
