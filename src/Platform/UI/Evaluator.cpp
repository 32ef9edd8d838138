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
    if (slot && slot->node->hasSameIdentity(*node)) {
        if (slot->node == node && slot->environment.isSameStorage(environment))
            return;
        slot->node = node;
    } else {
        drop(std::move(slot));
        slot = std::make_unique<Element>(node, parent);
    }
    slot->environment = environment;
    forgetLayout(*slot);
    if (node->routesKeys())
        slot->noteKeyRouting();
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
    if (!element || element->parent == nullptr)
        return;
    Element* parent = element->parent;
    if (element->node->beginLeaving(*element, *element, *this))
        parent->departing.push_back(std::move(element));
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
