// The empty view: no size, nothing drawn, and no place in a stack (so no spacing either).
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class EmptyNode final : public ViewNode {
public:
    std::string_view kind() const override { return "Empty"; }
    void reconcile(Element&, Evaluator&) const override { }
    Size measure(Element&, Proposal, LayoutPass&) const override { return {}; }
    void place(Element&, Rect, LayoutPass&) const override { }
    void appendLayoutChildren(Element&, std::vector<Element*>&) const override { }
};

} // namespace

std::shared_ptr<const ViewNode> emptyNode()
{
    static const auto empty = std::make_shared<const EmptyNode>();
    return empty;
}

} // namespace tavlo::ui
