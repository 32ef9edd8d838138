// Matching views to elements by place and identity.
#include "Platform/UI/Evaluator.h"

#include "Platform/UI/ComponentHandle.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {

void Evaluator::reconcile(std::unique_ptr<Element>& slot, Element* parent, const View& view, const EnvironmentValues& environment)
{
    const auto& node = view.node();
    const std::uint8_t roles = node->roles();
    std::uint8_t rolesBefore = 0;
    if (slot && slot->node->hasSameIdentity(*node)) {
        if (slot->node == node && slot->environment.isSameStorage(environment))
            return;
        rolesBefore = slot->node->roles();
        slot->node = node;
    } else {
        // The new element takes the slot before the old one goes: a hosted widget destroyed with
        // the old one reports its lost focus, and the tree must still have an element there.
        std::unique_ptr<Element> replaced = std::move(slot);
        slot = std::make_unique<Element>(node, parent);
        drop(std::move(replaced));
    }
    slot->environment = environment;
    forgetLayout(*slot);
    if (roles != 0)
        slot->noteRoles(roles);
    // The focus order reads the nodes of the views and regions it gathered afresh; it changes only
    // when one starts or stops taking part.
    if (((roles ^ rolesBefore) & (NodeRoles::focus | NodeRoles::readingRegion)) != 0) {
        changes_.focusViews = true;
        slot->noteFocusChanged();
    }
    node->reconcile(*slot, *this);
}

void Evaluator::reconcileChild(Element& element, std::size_t index, const View& view, const EnvironmentValues& environment)
{
    if (element.children.size() <= index)
        element.children.resize(index + 1);
    reconcile(element.children[index], &element, view, environment);
}

void Evaluator::reconcileChildren(Element& element, const std::vector<View>& views, const EnvironmentValues& environment)
{
    for (std::size_t index = views.size(); index < element.children.size(); ++index)
        drop(std::move(element.children[index]));
    element.children.resize(views.size());
    for (std::size_t index = 0; index < views.size(); ++index)
        reconcile(element.children[index], &element, views[index], environment);
}

void Evaluator::drop(std::unique_ptr<Element> element)
{
    if (!element)
        return;
    // Leaving is the last move a view makes among its siblings.
    noteMoved(*element);
    if (element->parent == nullptr)
        return;
    Element* parent = element->parent;
    if (element->node->beginLeaving(*element, *element, *this))
        parent->departing.push_back(std::move(element));
}

void Evaluator::noteMoved(const Element& element)
{
    // The focus order is gathered in tree order, and views leaving are not gathered.
    if (!element.mayHold(NodeRoles::focus))
        return;
    changes_.focusViews = true;
    if (element.parent != nullptr)
        element.parent->noteFocusChanged();
}

void Evaluator::forgetLayout(Element& element) const
{
    element.forgetLayout(evaluation_);
}

std::shared_ptr<ComponentHandle> Evaluator::makeHandle(Element& component) const
{
    auto handle = std::make_shared<ComponentHandle>();
    handle->element = &component;
    handle->scheduler = scheduler_;
    return handle;
}

} // namespace tavlo::ui
