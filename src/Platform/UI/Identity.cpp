// An explicit identity: a view whose id changes is a new view at the same place, with fresh state.
#include "Platform/UI/Element.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class IdentityNode final : public PassThroughNode {
public:
    IdentityNode(View child, ViewID id) : PassThroughNode(std::move(child)), id_(std::move(id)) { }

    bool hasSameIdentity(const ViewNode& other) const override
    {
        const auto* identity = dynamic_cast<const IdentityNode*>(&other);
        return identity != nullptr && identity->id_ == id_;
    }

    void appendLayoutChildren(Element& element, std::vector<Element*>& children) const override
    {
        appendLayoutChildrenOfOnlyChild(element, children);
    }

    const ViewID& id() const { return id_; }

private:
    ViewID id_;
};

} // namespace

const ViewID* explicitIdentityOf(const ViewNode& node)
{
    const auto* identity = dynamic_cast<const IdentityNode*>(&node);
    return identity != nullptr ? &identity->id() : nullptr;
}

std::shared_ptr<const ViewNode> makeIdentityNode(View child, ViewID id)
{
    return std::make_shared<const IdentityNode>(std::move(child), std::move(id));
}

} // namespace tavlo::ui
