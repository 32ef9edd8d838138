// Evaluation from the root or from the components that asked, then layout and the dump.
#include "Platform/UI/ViewTree.h"

#include "Platform/UI/Accessibility/AccessibilityPass.h"
#include "Platform/UI/ComponentRecord.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/UpdateScheduler.h"
#include "Platform/UI/Animation/Transaction.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tavlo::ui {
namespace {

// Adds the dump of `element` to `nodes`. Nodes that pass their child through are not shown, but a
// test tag among them names the view they lead to.
void appendDump(const Element& element, std::vector<LayoutDump::Node>& nodes, LayoutDump::Node shown)
{
    const ViewNode& node = *element.node;
    // Called before the kind is checked, so that a node which is not shown can still write into
    // `shown`, which then travels down to the first descendant with a kind.
    node.describe(element, shown);
    if (node.kind().empty()) {
        appendDump(onlyChild(element), nodes, std::move(shown));
        return;
    }
    shown.kind = node.kind();
    shown.frame = element.frame;
    std::vector<const Element*> children;
    node.dumpChildren(element, children);
    // Leaving views are still part of what is on screen, so they are listed after the live
    // children.
    for (const auto& child : element.departing)
        children.push_back(child.get());
    for (const Element* child : children)
        appendDump(*child, shown.children, {});
    nodes.push_back(std::move(shown));
}

// Animated values (an offset, a frame on its way) move at each tick without any evaluation, so
// no placement holds across a tick.
void forgetPlacements(Element& element)
{
    // Clears the whole subtree, departing elements included, since a leaving view may be moving
    // too.
    element.placementHolds = false;
    for (const auto& child : element.children)
        forgetPlacements(*child);
    for (const auto& child : element.departing)
        forgetPlacements(*child);
}

} // namespace

ViewTree::ViewTree(View root, MainExecutor& executor, const TextMeasurer& measurer, EnvironmentValues environment)
    : executor_(executor), measurer_(measurer), rootView_(std::move(root)), environment_(environment.with(env::textMeasurer, &measurer))
{
    // The scheduler and the frame handler have to be in place before `evaluateRoot`, whose
    // evaluator is given the scheduler and the animator.
    scheduler_ = std::make_shared<UpdateScheduler>(
        executor, [this](const auto& handles, const auto& animation) { evaluateRequested(handles, animation); });
    animator_.setFrameHandler([this](const auto& due) { showFrame(due); });
    evaluateRoot();
}

ViewTree::~ViewTree()
{
    // The scheduler is shared with evaluators and may outlive the tree, while its callback holds a
    // plain `this`.
    scheduler_->stop();
}

void ViewTree::setRoot(View root)
{
    rootView_ = std::move(root);
    // The old elements stay in `root_`, so views whose identity matches keep their state. The
    // change handler is not called on this path: whoever sets the root has to lay out again.
    evaluateRoot();
}

Evaluator ViewTree::makeEvaluator(const std::optional<Animation>& animation)
{
    // An evaluation without an animation leaves the pending one alone: if an animated change and
    // then a plain one come before the next layout, that layout still animates frames.
    if (animation)
        layoutAnimation_ = animation;
    return Evaluator(scheduler_, executor_, ++evaluations_, animator_, animation, changes_);
}

void ViewTree::evaluated()
{
    laidOut_ = false;
    // The flag is cleared as it is read, so one change is announced once.
    if (std::exchange(changes_.focusViews, false))
        focus_.focusViewsChanged();
}

void ViewTree::evaluateRoot()
{
    // This runs synchronously within the caller's transaction and can read its animation directly;
    // requested evaluations run later and get theirs as an argument.
    Evaluator evaluator = makeEvaluator(currentTransactionAnimation());
    evaluator.reconcile(root_, nullptr, rootView_, environment_);
    evaluated();
}

void ViewTree::evaluateRequested(const std::vector<std::shared_ptr<ComponentHandle>>& handles, const std::optional<Animation>& animation)
{
    // Outer components first: evaluating one may evaluate, replace or drop those inside it.
    std::vector<std::shared_ptr<ComponentHandle>> live;
    for (const auto& handle : handles) {
        // A null element means that the component has gone since it asked.
        if (handle->element != nullptr) {
            handle->element->state<ComponentRecord>().dirty = true;
            live.push_back(handle);
        }
    }
    // Sorting comes before any evaluation because the comparison reads `element`, which evaluating
    // can set to null. Depths 3, 1, 2 run as 1, 2, 3, and equal depths keep the order of their
    // requests.
    std::stable_sort(live.begin(), live.end(),
                     [](const auto& left, const auto& right) { return left->element->depth < right->element->depth; });
    Evaluator evaluator = makeEvaluator(animation);
    for (const auto& handle : live) {
        Element* element = handle->element;
        // Checked again on each turn: an outer component evaluated earlier in this loop may have
        // dropped this one or already brought it up to date.
        if (element != nullptr && element->state<ComponentRecord>().dirty) {
            evaluator.forgetLayout(*element);
            element->node->reconcile(*element, evaluator);
        }
    }
    evaluated();
    // Comes after `evaluated`, because a handler that checks `isLaidOut` would otherwise keep the
    // old layout.
    if (changeHandler_)
        changeHandler_();
}

void ViewTree::showFrame(const std::vector<std::weak_ptr<AnimationRun>>& due)
{
    forgetPlacements(*root_);
    // With no timeline due nothing is evaluated, yet the tick still asks for a layout so that
    // moving values advance.
    if (!due.empty()) {
        Evaluator evaluator = makeEvaluator(std::nullopt);
        for (const auto& weak : due) {
            // Evaluating one element may drop another, and its run with it.
            if (auto run = weak.lock(); run && run->due) {
                // Cleared before reconciling, so that a mark set during the evaluation is not
                // lost.
                run->due = false;
                evaluator.forgetLayout(*run->element);
                run->element->node->reconcile(*run->element, evaluator);
            }
        }
    }
    evaluated();
    if (changeHandler_)
        changeHandler_();
}

Size ViewTree::layout(Proposal proposal)
{
    LayoutPass pass(measurer_);
    // Taking the animation out limits it to this one layout; a later layout, such as one after a
    // resize, does not animate with it again.
    pass.animateFrames(animator_, std::exchange(layoutAnimation_, std::nullopt));
    Size size = pass.measure(*root_, proposal);
    // The root gets the size it answered, which may differ from the proposal.
    pass.place(*root_, Rect{{0, 0}, size});
    laidOut_ = true;
    // Reports are queued instead of run here, so a handler that changes state does not evaluate
    // the tree in the middle of its layout.
    for (auto& report : pass.takeReports())
        executor_.execute(std::move(report));
    // Focus follows placement because it works on the tree as just laid out.
    focus_.update(*root_);
    return size;
}

DisplayList ViewTree::displayList() const
{
    if (!laidOut_)
        throw std::logic_error("The view tree changed after its last layout: call layout() before displayList()");
    DisplayListBuilder builder(measurer_);
    builder.draw(*root_);
    return builder.finish();
}

AccessibilityElement ViewTree::accessibility() const
{
    if (!laidOut_)
        throw std::logic_error("The view tree changed after its last layout: call layout() before accessibility()");
    AccessibilityPass pass;
    AccessibilityElement root;
    root.frame = root_->frame;
    // The top elements hang under a root made here, so the result is a single element even when
    // the tree gives several or none.
    root.children = pass.collect(*root_, {});
    return root;
}

LayoutDump ViewTree::dump() const
{
    // The containers' lists of laid-out children may name elements that evaluation has dropped.
    if (!laidOut_)
        throw std::logic_error("The view tree changed after its last layout: call layout() before dump()");
    std::vector<LayoutDump::Node> nodes;
    appendDump(*root_, nodes, {});
    // Each `appendDump` call adds exactly one node to its list, passing through nodes without a
    // kind until it reaches one to show, so `front()` exists.
    return LayoutDump(std::move(nodes.front()));
}

} // namespace tavlo::ui
