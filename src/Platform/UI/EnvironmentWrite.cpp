// Writing environment values for a subtree. Writes chained directly on one view form one node, so
// a chain of modifiers (a font, a colour, a line limit) costs one element, not one each. The
// subtree keeps the very map it was evaluated with as long as the values written and the map above
// stay the same, so equal writes evaluate nothing below them.
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <vector>

namespace tavlo::ui {
namespace {

struct Write {
    const EnvironmentKeyBase* key;
    std::shared_ptr<const void> value;
};

struct WrittenEnvironment final : ElementState {
    EnvironmentValues above;
    std::vector<std::shared_ptr<const void>> values;
    EnvironmentValues below;
};

class EnvironmentNode final : public PassThroughNode {
public:
    // `writes` in the order they apply: the outermost modifier's first, so an inner write of the
    // same key wins, as it would in its own node below.
    EnvironmentNode(View child, std::vector<Write> writes) : PassThroughNode(std::move(child)), writes_(std::move(writes)) { }

    // A write of `key` around `child`, taken into the child's own writes when it is one.
    static std::shared_ptr<const ViewNode> around(View child, const EnvironmentKeyBase& key, std::shared_ptr<const void> value)
    {
        std::vector<Write> writes{{&key, std::move(value)}};
        if (const auto* inner = dynamic_cast<const EnvironmentNode*>(child.node().get())) {
            writes.insert(writes.end(), inner->writes_.begin(), inner->writes_.end());
            child = inner->child_;
        }
        return std::make_shared<const EnvironmentNode>(std::move(child), std::move(writes));
    }

    bool hasSameIdentity(const ViewNode& other) const override
    {
        const auto* write = dynamic_cast<const EnvironmentNode*>(&other);
        return write != nullptr
            && std::equal(write->writes_.begin(), write->writes_.end(), writes_.begin(), writes_.end(),
                          [](const Write& a, const Write& b) { return a.key == b.key; });
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& written = element.state<WrittenEnvironment>();
        if (!isWritten(written, element.environment)) {
            written.above = element.environment;
            written.values.clear();
            EnvironmentValues below = element.environment;
            for (const Write& write : writes_) {
                below = below.with(*write.key, write.value);
                written.values.push_back(write.value);
            }
            written.below = std::move(below);
        }
        evaluator.reconcileChild(element, 0, child_, written.below);
    }

    std::uint8_t roles() const override
    {
        std::uint8_t roles = 0;
        for (const Write& write : writes_)
            roles |= write.key->nodeRoles();
        return roles;
    }

    void appendLayoutChildren(Element& element, std::vector<Element*>& children) const override
    {
        appendLayoutChildrenOfOnlyChild(element, children);
    }

private:
    bool isWritten(const WrittenEnvironment& written, const EnvironmentValues& above) const
    {
        if (written.values.size() != writes_.size() || !written.above.isSameStorage(above))
            return false;
        for (std::size_t index = 0; index < writes_.size(); ++index)
            if (!writes_[index].key->equal(written.values[index].get(), writes_[index].value.get()))
                return false;
        return true;
    }

    std::vector<Write> writes_;
};

} // namespace

std::shared_ptr<const ViewNode> makeEnvironmentNode(View child, const EnvironmentKeyBase& key, std::shared_ptr<const void> value)
{
    return EnvironmentNode::around(std::move(child), key, std::move(value));
}

} // namespace tavlo::ui
