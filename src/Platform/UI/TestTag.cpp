// A name for tests to find a view by in the layout dump; it changes nothing else.
#include "Platform/UI/Element.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class TestTagNode final : public PassThroughNode {
public:
    TestTagNode(View child, std::string tag) : PassThroughNode(std::move(child)), tag_(std::move(tag)) { }

    void describe(const Element&, LayoutDump::Node& node) const override
    {
        if (node.testTag.empty())
            node.testTag = tag_;
    }

private:
    std::string tag_;
};

} // namespace

std::shared_ptr<const ViewNode> makeTestTagNode(View child, std::string tag)
{
    return std::make_shared<const TestTagNode>(std::move(child), std::move(tag));
}

} // namespace tavlo::ui
