// Writing an environment value for a subtree. The subtree keeps the very map it was evaluated with
// as long as the value written and the map above stay the same, so an equal write evaluates
// nothing below it.
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

struct WrittenEnvironment final : ElementState {
    EnvironmentValues above;
    std::shared_ptr<const void> value;
    EnvironmentValues below;
};

class EnvironmentNode final : public PassThroughNode {
public:
    EnvironmentNode(View child, const EnvironmentKeyBase& key, std::shared_ptr<const void> value)
        : PassThroughNode(std::move(child)), key_(key), value_(std::move(value))
    {
    }

    bool hasSameIdentity(const ViewNode& other) const override
    {
        const auto* write = dynamic_cast<const EnvironmentNode*>(&other);
        return write != nullptr && &write->key_ == &key_;
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& written = element.state<WrittenEnvironment>();
        bool unchanged = written.value && written.above.isSameStorage(element.environment) && key_.equal(written.value.get(), value_.get());
        if (!unchanged) {
            written.above = element.environment;
            written.value = value_;
            written.below = element.environment.with(key_, value_);
        }
        evaluator.reconcileChild(element, 0, child_, written.below);
    }

    std::uint8_t roles() const override { return key_.nodeRoles(); }

    void appendLayoutChildren(Element& element, std::vector<Element*>& children) const override
    {
        appendLayoutChildrenOfOnlyChild(element, children);
    }

private:
    const EnvironmentKeyBase& key_;
    std::shared_ptr<const void> value_;
};

} // namespace

std::shared_ptr<const ViewNode> makeEnvironmentNode(View child, const EnvironmentKeyBase& key, std::shared_ptr<const void> value)
{
    return std::make_shared<const EnvironmentNode>(std::move(child), key, std::move(value));
}

} // namespace tavlo::ui
