// Brings an element tree in line with new views: reuses the element at each place where the view
// keeps its kind and identity (so its state and its component's body survive), makes new elements
// where it does not, and drops the elements of views that left.
//
// A place whose view node and environment are both the very ones it had is left alone with its
// whole subtree; only components whose inputs changed, or that asked for it, evaluate their body.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/EnvironmentValues.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo::ui {

class Animator;
class Element;
class UpdateScheduler;
class View;
struct ComponentHandle;

// What evaluations changed that the tree's passes keep from one layout to the next; the tree
// reads and clears it after each evaluation.
struct EvaluatedChanges {
    // A focusable view, `focused` binding or focus section came, went, changed or moved among its
    // siblings: the focus order must be gathered anew.
    bool focusViews = false;
};

class Evaluator {
public:
    // `evaluation` numbers this evaluation of the tree: it differs from every earlier one.
    // `animation` is the one the change came with (`withAnimation`), if any. What the evaluation
    // changes is noted in `changes`.
    Evaluator(std::weak_ptr<UpdateScheduler> scheduler, MainExecutor& executor, std::uint64_t evaluation, Animator& animator,
              std::optional<Animation> animation, EvaluatedChanges& changes)
        : scheduler_(std::move(scheduler)), executor_(executor), evaluation_(evaluation), animator_(animator),
          animation_(std::move(animation)), changes_(changes)
    {
    }

    // Makes `slot` show `view`, reusing the element in it when it can.
    void reconcile(std::unique_ptr<Element>& slot, Element* parent, const View& view, const EnvironmentValues& environment);
    // The child at `index`, made when the element has fewer children.
    void reconcileChild(Element& element, std::size_t index, const View& view, const EnvironmentValues& environment);
    // The children in order of `views`, matched by position; extra children are dropped.
    void reconcileChildren(Element& element, const std::vector<View>& views, const EnvironmentValues& environment);

    // Lets go of an element whose view left: it goes at once, or after its leaving transition.
    void drop(std::unique_ptr<Element> element);
    // A container kept the element of a child but moved it to another place among its siblings.
    void noteMoved(const Element& element);

    // Forgets what layout remembered of the element and of all that contain it.
    void forgetLayout(Element& element) const;

    // The tree's main executor: views queue what they run on appearing, changing and leaving, and
    // start their tasks, there.
    MainExecutor& executor() const { return executor_; }

    // What the views evaluated now animate their changes with, if anything; `.animation` modifiers
    // change it for their subtree.
    const std::optional<Animation>& animation() const { return animation_; }
    void setAnimation(std::optional<Animation> animation) { animation_ = std::move(animation); }
    Animator& animator() const { return animator_; }

    // A handle through which a component's state and observed models reach this tree's scheduler.
    std::shared_ptr<ComponentHandle> makeHandle(Element& component) const;

private:
    std::weak_ptr<UpdateScheduler> scheduler_;
    MainExecutor& executor_;
    std::uint64_t evaluation_;
    Animator& animator_;
    std::optional<Animation> animation_;
    EvaluatedChanges& changes_;
};

} // namespace tavlo::ui
