/*
 * Turns laid-out views into accessibility elements by a recursion shared with the view nodes.
 * Collecting hands each element to its node, which calls back here to go on to its children, to
 * form an element or to make a leaf. Attributes travel down as pending until something takes them
 * up; once an element is formed from several children, those children were collected with none, so
 * nothing is applied twice. Elements are returned by value and moved upwards.
 */
#include "Platform/UI/Accessibility/AccessibilityPass.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

// Gathers what combining takes of the elements inside: their labels, depth first, joined as one
// reads them, and their actions.
void merge(const AccessibilityElement& inside, AccessibilityElement& into, std::vector<std::string>& labels)
{
    if (!inside.label.empty())
        labels.push_back(inside.label);
    // The first hint, value and press in depth-first order stay; later ones do not replace them.
    // Traits and actions add up instead.
    if (into.hint.empty())
        into.hint = inside.hint;
    if (into.value.empty())
        into.value = inside.value;
    into.traits = into.traits | inside.traits;
    if (!into.press)
        into.press = inside.press;
    into.actions.insert(into.actions.end(), inside.actions.begin(), inside.actions.end());
    into.isFocusable = into.isFocusable || inside.isFocusable;
    into.isFocused = into.isFocused || inside.isFocused;
    // Descends into contained children as well, so combining flattens the whole subtree and the
    // result has no children.
    for (const AccessibilityElement& child : inside.children)
        merge(child, into, labels);
}

} // namespace

std::vector<AccessibilityElement> AccessibilityPass::collect(const Element& element, const AccessibilityAttributes& pending)
{
    // Asked before the node is, so the whole subtree vanishes with it.
    if (element.leftOutByLayout)
        return {};
    return element.node->accessibility(element, *this, pending);
}

std::vector<AccessibilityElement> AccessibilityPass::collectChildren(const Element& element, const AccessibilityAttributes& pending)
{
    // With a single child there is no doubt whom the attributes are meant for, so they pass down
    // unchanged and no extra element appears.
    if (element.children.size() == 1)
        return collect(*element.children.front(), pending);
    std::vector<AccessibilityElement> found;
    for (const auto& child : element.children) {
        // The children get no attributes: a label meant for the whole would otherwise be repeated
        // on each of them.
        auto inside = collect(*child, {});
        found.insert(found.end(), std::make_move_iterator(inside.begin()), std::make_move_iterator(inside.end()));
    }
    if (pending.isEmpty())
        return found;
    // Without any children this still forms an element, made of the attributes alone.
    return {form(element, pending, pending.children.value_or(AccessibilityChildBehavior::combine), std::move(found))};
}

AccessibilityElement AccessibilityPass::form(const Element& element, const AccessibilityAttributes& attributes,
                                             AccessibilityChildBehavior behavior, std::vector<AccessibilityElement> inside)
{
    AccessibilityElement formed;
    formed.frame = element.frame;
    formed.source = element.serial;
    switch (behavior) {
    case AccessibilityChildBehavior::combine: {
        std::vector<std::string> labels;
        for (const AccessibilityElement& child : inside)
            merge(child, formed, labels);
        // Labels "Wi-Fi" and "On" give "Wi-Fi, On"; empty ones were never gathered, so no stray
        // comma appears.
        for (const std::string& label : labels)
            formed.label += (formed.label.empty() ? "" : ", ") + label;
        // Text merged into a control is part of its name, not text of its own.
        if (formed.traits.flags != AccessibilityTraits::staticText)
            formed.traits = formed.traits.without(AccessibilityTraits::staticText);
        break;
    }
    case AccessibilityChildBehavior::contain:
        formed.children = std::move(inside);
        break;
    case AccessibilityChildBehavior::ignore:
        break;
    }
    // Runs after the merge, so a label set by a modifier replaces the joined one, and it sets the
    // role from the merged traits.
    attributes.applyTo(formed);
    // Has to follow applyTo(), which would overwrite the role. A container whose traits already
    // give a role, such as a list or dialog, keeps it.
    if (behavior == AccessibilityChildBehavior::contain && formed.role == AccessibilityRole::element)
        formed.role = AccessibilityRole::group;
    return formed;
}

std::vector<AccessibilityElement> AccessibilityPass::leaf(const Element& element, const AccessibilityAttributes& pending,
                                                          AccessibilityTraits traits, std::string label)
{
    AccessibilityElement formed;
    formed.frame = element.frame;
    formed.source = element.serial;
    formed.label = std::move(label);
    formed.traits = traits;
    pending.applyTo(formed);
    // Tested after the attributes are applied, so a modifier that gives an image a label or a
    // press keeps it in the tree; one with neither is left out as decoration.
    if (formed.label.empty() && formed.traits.contains(AccessibilityTraits::image) && !formed.press)
        return {};
    return {std::move(formed)};
}

} // namespace tavlo::ui
