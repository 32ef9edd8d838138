/*
 * Registers one run per element with the animator at the first reconcile, then builds the child
 * from the clock's time. Later ticks mark the run due, and each reconcile sets the time from which
 * it is due again.
 */
#include "Platform/UI/Animation/TimelineView.h"

#include "Platform/UI/Animation/Animator.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/ViewNode.h"

#include <cmath>

namespace tavlo::ui {
namespace {

// Due at every frame, or at the first multiple of the period after the latest evaluation.
class TimelineRun final : public AnimationRun {
public:
    explicit TimelineRun(TimelineSchedule schedule) : schedule_(schedule) { }

    // With a period of 1 at 12.3 s the next time is floor(12.3) + 1 = 13, and at exactly 13 it is
    // 14. With a period of 0 it is now itself, so the next tick is due.
    void evaluated(double now) { next_ = schedule_.period > 0 ? (std::floor(now / schedule_.period) + 1) * schedule_.period : now; }

    bool advance(double now) override
    {
        // Stays set once raised: a later tick before the evaluation does not clear it.
        due = due || now >= next_;
        // A timeline has no end of its own; the animator holds the run weakly, so releasing the
        // state ends it.
        return true;
    }

private:
    TimelineSchedule schedule_;
    double next_ = 0;
};

struct TimelineState final : ElementState {
    std::shared_ptr<TimelineRun> run;
};

class TimelineNode final : public PassThroughNode {
public:
    TimelineNode(TimelineSchedule schedule, std::function<View(double)> content)
        : PassThroughNode(View()), schedule_(schedule), content_(std::move(content))
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& state = element.state<TimelineState>();
        if (!state.run) {
            state.run = std::make_shared<TimelineRun>(schedule_);
            state.run->element = &element;
            evaluator.animator().run(state.run);
        }
        // Read once, so that the schedule and the content work from the same time.
        double now = evaluator.animator().now();
        state.run->evaluated(now);
        evaluator.reconcileChild(element, 0, content_(now), element.environment);
    }

private:
    TimelineSchedule schedule_;
    std::function<View(double)> content_;
};

} // namespace

View TimelineView(TimelineSchedule schedule, std::function<View(double now)> content)
{
    return View(std::make_shared<const TimelineNode>(schedule, std::move(content)));
}

} // namespace tavlo::ui
