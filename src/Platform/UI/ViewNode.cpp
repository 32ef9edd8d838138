// What most nodes do alike: identity by kind, containers of one, and modifiers that pass through.
#include "Platform/UI/ViewNode.h"

#include "Platform/UI/Accessibility/AccessibilityPass.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/Layout/ZIndex.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace tavlo::ui {

bool ViewNode::hasSameIdentity(const ViewNode& other) const
{
    // `typeid` of a dereferenced node gives its dynamic class, so two nodes match when their
    // classes are exactly the same, whatever values they hold; a derived class does not match its
    // base.
    return typeid(*this) == typeid(other);
}

void ViewNode::appendLayoutChildren(Element& element, std::vector<Element*>& children) const
{
    children.push_back(&element);
}

double ViewNode::layoutPriority(const Element&) const
{
    return 0;
}

std::optional<Axis> ViewNode::stackAxisOfChildren(const Element&) const
{
    return std::nullopt;
}

std::optional<double> ViewNode::baseline(Element&, Proposal, VerticalAlignment, LayoutPass&) const
{
    return std::nullopt;
}

void ViewNode::draw(const Element& element, DisplayListBuilder& builder) const
{
    builder.drawChildren(element);
}

Element* ViewNode::hitTest(Element& element, Point point) const
{
    return hitTestChildren(element, point);
}

bool ViewNode::scroll(Element&, double, Axis) const
{
    return false;
}

bool ViewNode::clipsToFrame() const
{
    return false;
}

bool ViewNode::beginLeaving(Element&, Element&, Evaluator&) const
{
    return false;
}

std::vector<AccessibilityElement> ViewNode::accessibility(const Element& element, AccessibilityPass& pass,
                                                          const AccessibilityAttributes& pending) const
{
    return pass.collectChildren(element, pending);
}

void ViewNode::describe(const Element&, LayoutDump::Node&) const
{
}

void ViewNode::dumpChildren(const Element& element, std::vector<const Element*>& children) const
{
    // Departing children are not added here, because `appendDump` appends them itself and they
    // would be listed twice.
    for (const auto& child : element.children)
        children.push_back(child.get());
}

ModifierNode::ModifierNode(View child) : child_(std::move(child))
{
}

void ModifierNode::reconcile(Element& element, Evaluator& evaluator) const
{
    evaluator.reconcileChild(element, 0, child_, element.environment);
}

bool ModifierNode::beginLeaving(Element& element, Element& departing, Evaluator& evaluator) const
{
    // Without exactly one child there is no transition to hand this to, and false tells the caller
    // that nothing started.
    if (element.children.size() != 1 || !element.children.front())
        return false;
    Element& child = *element.children.front();
    // `departing` is handed on unchanged, so through nested modifiers the transition still learns
    // which outer element has to stay, not merely its own.
    return child.node->beginLeaving(child, departing, evaluator);
}

double ModifierNode::layoutPriority(const Element& element) const
{
    const Element& child = onlyChild(element);
    return child.node->layoutPriority(child);
}

Size PassThroughNode::measure(Element& element, Proposal proposal, LayoutPass& pass) const
{
    return pass.measure(onlyChild(element), proposal);
}

void PassThroughNode::place(Element& element, Rect frame, LayoutPass& pass) const
{
    pass.place(onlyChild(element), frame);
}

std::optional<double> PassThroughNode::baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const
{
    return pass.baseline(onlyChild(element), proposal, which);
}

std::optional<Axis> PassThroughNode::stackAxisOfChildren(const Element& element) const
{
    // The question climbs one parent at a time: in a stack holding an identity around a tag around
    // a text, the text asks the tag, the tag the identity, and the identity the stack. It ends
    // with none at the root or at a node that keeps the default.
    return enclosingStackAxis(element);
}

void ContainerNode::reconcile(Element& element, Evaluator& evaluator) const
{
    evaluator.reconcileChildren(element, children_, element.environment);
}

namespace {

// The views leaving the groups that open into a container (a ForEach's removed items): they are
// drawn with the container's children, so the dump lists them too.
void appendDepartingOfOpenedGroups(const Element& element, const std::vector<Element*>& laidOut, std::vector<const Element*>& children)
{
    for (const auto& child : element.children) {
        // A child found in `laidOut` has its own entry in the dump, which lists its departing
        // views; only children that were opened are searched. With A and a ForEach laid out as A,
        // x, y while z leaves the ForEach, A is skipped, z is appended, and the recursion then
        // skips x and y.
        if (!child || std::ranges::find(laidOut, child.get()) != laidOut.end())
            continue;
        for (const auto& leaving : child->departing)
            children.push_back(leaving.get());
        appendDepartingOfOpenedGroups(*child, laidOut, children);
    }
}

} // namespace

void ContainerNode::dumpChildren(const Element& element, std::vector<const Element*>& children) const
{
    // `assign` discards what the vector held, and the leaving views follow the laid-out ones.
    children.assign(element.layoutChildren.begin(), element.layoutChildren.end());
    appendDepartingOfOpenedGroups(element, element.layoutChildren, children);
}

Element* hitTestChildren(Element& element, Point point)
{
    // Generic over the iterator because one list holds raw pointers and the other owning ones;
    // `**child` reaches the element in both.
    const auto hitIn = [&](auto first, auto last) -> Element* {
        for (auto child = first; child != last; ++child) {
            Element& sibling = **child;
            // An element the layout left out must not take the pointer, even if the frame it still
            // carries contains the point.
            if (sibling.leftOutByLayout)
                continue;
            // The parent's frame is not checked, so a child reaching outside it can still be hit;
            // a node that cuts its children off has to test that itself.
            if (Element* hit = sibling.node->hitTest(sibling, point))
                return hit;
        }
        return nullptr;
    };
    // Both lists run backwards since what is drawn last lies on top: children drawn A, B, C are
    // asked C, B, A.
    if (const std::optional<std::vector<Element*>> reordered = reorderedChildren(element))
        return hitIn(reordered->rbegin(), reordered->rend());
    return hitIn(element.children.rbegin(), element.children.rend());
}

Element* hitTestFrame(Element& element, Point point)
{
    return element.frame.contains(point) ? &element : nullptr;
}

Element& onlyChild(Element& element)
{
    // Callers must come after the reconcile that made the single child; `front()` on an empty
    // vector is undefined.
    assert(element.children.size() == 1);
    return *element.children.front();
}

const Element& onlyChild(const Element& element)
{
    assert(element.children.size() == 1);
    return *element.children.front();
}

std::optional<Axis> enclosingStackAxis(const Element& element)
{
    if (element.parent == nullptr)
        return std::nullopt;
    return element.parent->node->stackAxisOfChildren(*element.parent);
}

void appendLayoutChildrenOfOnlyChild(Element& element, std::vector<Element*>& children)
{
    Element& child = onlyChild(element);
    // The child's node decides what is appended, so nested groups keep opening until a node adds
    // itself.
    child.node->appendLayoutChildren(child, children);
}

} // namespace tavlo::ui
