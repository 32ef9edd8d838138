// A component in the tree: its body is evaluated when it first appears and afterwards only when
// its value changed, an environment value it read changed, or it was asked to (state, models).
// Otherwise its last body is handed on as it is, and the elements below see the very same nodes.
#include "Platform/UI/ComponentRecord.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>

namespace tavlo::ui {
namespace {

// Compares only the keys the last body read, so a change to another environment value does not
// evaluate this component again.
bool readValueChanged(const ComponentRecord& record, const EnvironmentValues& environment)
{
    // Shared storage means the same values, which saves comparing key by key.
    if (record.evaluatedEnvironment.isSameStorage(environment))
        return false;
    return std::any_of(record.reads.begin(), record.reads.end(), [&](const EnvironmentKeyBase* key) {
        return !key->equal(record.evaluatedEnvironment.find(*key), environment.find(*key));
    });
}

class ComponentNode final : public PassThroughNode {
public:
    explicit ComponentNode(std::shared_ptr<const AnyComponent> component) : PassThroughNode(View()), component_(std::move(component)) { }

    // Compares the component's type and not its value: an unequal value of the same type is the
    // same component, left for reconcile to evaluate anew.
    bool hasSameIdentity(const ViewNode& other) const override
    {
        const auto* component = dynamic_cast<const ComponentNode*>(&other);
        return component != nullptr && component->component_->type() == component_->type();
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        // The handle has to exist before the body first runs, because the slots the body adds take
        // their owner from it.
        auto& record = element.state<ComponentRecord>();
        if (!record.handle)
            record.handle = evaluator.makeHandle(element);
        bool unchanged =
            !record.dirty && record.evaluated && record.evaluated->equals(*component_) && !readValueChanged(record, element.environment);
        // The values read are equal, so the record moves on to the new environment; if the next
        // one shares its storage, no key has to be compared.
        if (unchanged)
            record.evaluatedEnvironment = element.environment;
        else
            evaluate(element, record);
        // Done even when the body was kept: a component below may have read an environment value
        // this one did not, or be dirty itself.
        evaluator.reconcileChild(element, 0, record.body, element.environment);
    }

    void appendLayoutChildren(Element& element, std::vector<Element*>& children) const override
    {
        appendLayoutChildrenOfOnlyChild(element, children);
    }

    const AnyComponent& component() const { return *component_; }

private:
    void evaluate(Element& element, ComponentRecord& record) const
    {
        // Collected afresh, so a key read only on a branch the body no longer takes stops causing
        // evaluations.
        record.reads.clear();
        // Every observation is unmarked here, the body marks those it still uses through the
        // context, and those left unmarked are erased afterwards. A model observed again thus
        // keeps its subscription instead of subscribing anew.
        for (auto& observation : record.observations)
            observation.observedLastTime = false;
        Context context(record, element.environment);
        record.body = component_->body(context);
        std::erase_if(record.observations, [](const ComponentRecord::Observation& observation) { return !observation.observedLastTime; });
        // Value and environment are recorded together with the body they produced; the next
        // reconcile compares against both.
        record.evaluated = component_;
        record.evaluatedEnvironment = element.environment;
        record.dirty = false;
    }

    std::shared_ptr<const AnyComponent> component_;
};

} // namespace

std::shared_ptr<const ViewNode> makeComponentNode(std::shared_ptr<const AnyComponent> component)
{
    return std::make_shared<const ComponentNode>(std::move(component));
}

// Null for a node that is not a component; otherwise the pointer is borrowed and the node must be
// kept alive while it is used.
const AnyComponent* componentOf(const ViewNode& node)
{
    const auto* component = dynamic_cast<const ComponentNode*>(&node);
    return component != nullptr ? &component->component() : nullptr;
}

} // namespace tavlo::ui
