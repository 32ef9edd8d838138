// A root view evaluated into elements and laid out: what a window or an off-screen image shows.
//
// Made on the main executor and used only there. The tree evaluates the root at once; afterwards
// components are evaluated again when their inputs change (`setRoot`, `setEnvironment`) or, at the
// next turn of the main executor, when their state changes or a model they observe signals.
// `layout` measures the root for an offer, places it at the origin and moves the keyboard focus as
// Focus.h says; `dump` describes the result.
// What views report of their placement (geometry, visible rectangles) is queued on the main
// executor after each layout, as is what they run on appearing, changing and leaving.
//
// Changes made inside `withAnimation` (Transaction.h) animate on the tree's frame clock: each tick
// asks whoever shows the tree to lay it out and draw it again, like a change of its own. Without
// a clock every change shows at once.
//
// The executor, the measurer and the frame clock must outlive the tree.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/Animation/Animator.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/Input/FocusManager.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace tavlo::ui {

class Element;
class TextMeasurer;
class UpdateScheduler;
struct ComponentHandle;

class ViewTree {
public:
    ViewTree(View root, MainExecutor& executor, const TextMeasurer& measurer, EnvironmentValues environment = {});
    ~ViewTree();
    ViewTree(const ViewTree&) = delete;
    ViewTree& operator=(const ViewTree&) = delete;

    void setRoot(View root);

    void setFrameClock(FrameClock* clock) { animator_.setClock(clock); }
    bool isAnimating() const { return animator_.isAnimating(); }

    const EnvironmentValues& environment() const { return environment_; }
    // Writes an environment value for the whole tree; writing the value it already has does nothing.
    template <typename T> void setEnvironment(const EnvironmentKey<T>& key, std::type_identity_t<T> value)
    {
        if (environment_[key] == value)
            return;
        environment_ = environment_.with(key, std::move(value));
        evaluateRoot();
    }

    // Lays the tree out for `proposal` and returns the root's size.
    Size layout(Proposal proposal);
    // Whether the latest layout still describes the tree: no evaluation happened since.
    bool isLaidOut() const { return laidOut_; }
    // The tree as the latest layout placed it. Throws std::logic_error when the tree was evaluated
    // again since: lay it out first.
    LayoutDump dump() const;
    // The accessibility tree of the latest layout: an element holding the tree's top elements.
    // Throws like `dump` when the tree changed since.
    AccessibilityElement accessibility() const;
    // What the tree draws as the latest layout placed it; throws like `dump` when it changed since.
    DisplayList displayList() const;
    // Called after the tree evaluated components again on its own (their state changed or a model
    // they observe signalled), so whoever shows the tree can lay it out and draw it anew.
    void setChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }

    // The root element, for the layer's own passes over the laid-out tree (event routing).
    Element& rootElement() { return *root_; }
    // The keyboard focus, brought in line with the tree after every layout.
    FocusManager& focus() { return focus_; }

private:
    void evaluateRoot();
    void evaluateRequested(const std::vector<std::shared_ptr<ComponentHandle>>& handles, const std::optional<Animation>& animation);
    Evaluator makeEvaluator(const std::optional<Animation>& animation);
    // After each evaluation: the tree needs a layout, and the passes kept hear what changed.
    void evaluated();
    // After a tick of the frame clock: evaluates the timelines that are due, then asks for a layout.
    void showFrame(const std::vector<std::weak_ptr<AnimationRun>>& due);

    MainExecutor& executor_;
    const TextMeasurer& measurer_;
    Animator animator_;
    // The animation the next layout moves frames with: that of the latest animated evaluation.
    std::optional<Animation> layoutAnimation_;
    std::shared_ptr<UpdateScheduler> scheduler_;
    View rootView_;
    EnvironmentValues environment_;
    std::unique_ptr<Element> root_;
    std::uint64_t evaluations_ = 0;
    EvaluatedChanges changes_;
    bool laidOut_ = false;
    std::function<void()> changeHandler_;
    FocusManager focus_;
};

} // namespace tavlo::ui
