// The focus modifiers. A focusable view is a component, so it owns the state that says whether it
// has the focus.
#include "Platform/UI/Input/FocusNodes.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityPass.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Element.h"

namespace tavlo::ui {
namespace {

struct FocusTarget {
    View content;
    bool focusable = true;
    FocusInteractions interactions = FocusInteractions::all;

    View body(Context& context) const
    {
        const State<bool> focused = context.state(false);
        View inside = content.environment(env::isFocused, focusable && *focused).environment(env::isInsideFocusModifier, true);
        return View(std::make_shared<const FocusTargetNode>(std::move(inside), focusable, interactions, focused));
    }
    bool operator==(const FocusTarget&) const = default;
};

} // namespace

void FocusTargetNode::describe(const Element&, LayoutDump::Node& node) const
{
    node.focused = node.focused || (focusable_ && isFocused());
}

std::vector<AccessibilityElement> FocusTargetNode::accessibility(const Element& element, AccessibilityPass& pass,
                                                                 const AccessibilityAttributes& pending) const
{
    AccessibilityAttributes gathered = pending;
    if (focusable_ && !gathered.focused)
        gathered.focused = isFocused();
    return pass.collect(onlyChild(element), gathered);
}

View View::focusable(bool focusable, FocusInteractions interactions) const
{
    return FocusTarget{*this, focusable, interactions};
}

View View::focused(Binding<bool> isFocused) const
{
    return View(std::make_shared<const FocusBindingNode>(*this, std::move(isFocused)));
}

std::vector<AccessibilityElement> FocusSectionNode::accessibility(const Element& element, AccessibilityPass& pass,
                                                                  const AccessibilityAttributes& pending) const
{
    const auto* memory = element.existingState<FocusSectionMemory>();
    if (!isRegion() || memory == nullptr || !memory->isRead)
        return pass.collect(onlyChild(element), pending);
    AccessibilityAttributes gathered = pending;
    gathered.focused = true;
    if (!gathered.label && !region_.name.empty())
        gathered.label = region_.name;
    return pass.collect(onlyChild(element), gathered);
}

View View::focusSection(FocusPresentation presentation) const
{
    return View(std::make_shared<const FocusSectionNode>(*this, presentation, FocusRegion{}));
}

View View::focusSection(FocusRegion region) const
{
    return View(std::make_shared<const FocusSectionNode>(*this, FocusPresentation::region, std::move(region)));
}

} // namespace tavlo::ui
