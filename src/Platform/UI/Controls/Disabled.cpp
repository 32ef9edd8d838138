// Disabling a subtree: its enabled flag becomes false, whatever it was above. Enabling does not
// undo a disabled ancestor, so a control is enabled only when nothing above it is disabled. The
// node stays in the tree either way, so toggling keeps the state below it.
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

struct DisabledEnvironment final : ElementState {
    bool made = false;
    EnvironmentValues above;
    EnvironmentValues below;
};

class DisabledNode final : public PassThroughNode {
public:
    DisabledNode(View child, bool disabled) : PassThroughNode(std::move(child)), disabled_(disabled) { }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        if (!disabled_ || !element.environment[env::isEnabled]) {
            evaluator.reconcileChild(element, 0, child_, element.environment);
            return;
        }
        // The same map below as long as the map above stays, so an unchanged parent evaluates
        // nothing here.
        auto& written = element.state<DisabledEnvironment>();
        if (!written.made || !written.above.isSameStorage(element.environment)) {
            written.made = true;
            written.above = element.environment;
            written.below = element.environment.with(env::isEnabled, false);
        }
        evaluator.reconcileChild(element, 0, child_, written.below);
    }

    void appendLayoutChildren(Element& element, std::vector<Element*>& children) const override
    {
        appendLayoutChildrenOfOnlyChild(element, children);
    }

private:
    bool disabled_;
};

} // namespace

std::shared_ptr<const ViewNode> makeDisabledNode(View child, bool disabled)
{
    return std::make_shared<const DisabledNode>(std::move(child), disabled);
}

} // namespace tavlo::ui
