/*
 * Merges the attributes of nested modifiers and writes the result over an element. Outer
 * attributes adopt inner ones first; the merged set is applied after the element has its own
 * content, because applying overwrites. A label, hint or value that is set but empty still counts
 * as said, so it can blank what lies inside.
 */
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"

namespace tavlo::ui {

void AccessibilityAttributes::adopt(const AccessibilityAttributes& inner)
{
    if (!label)
        label = inner.label;
    if (!hint)
        hint = inner.hint;
    if (!value)
        value = inner.value;
    // The order matters: outer removals filter the inner additions, then the merged additions
    // filter the inner removals. If the outer removes button and the inner adds it, button ends up
    // removed only.
    addedTraits = addedTraits | inner.addedTraits.without(removedTraits);
    removedTraits = removedTraits | inner.removedTraits.without(addedTraits);
    if (!children)
        children = inner.children;
    hidden = hidden || inner.hidden;
    if (!press)
        press = inner.press;
    // Written inner first, so offered in that order.
    actions.insert(actions.begin(), inner.actions.begin(), inner.actions.end());
    if (inputLabels.empty())
        inputLabels = inner.inputLabels;
    if (!focused)
        focused = inner.focused;
}

bool AccessibilityAttributes::isEmpty() const
{
    return !label && !hint && !value && addedTraits.flags == 0 && removedTraits.flags == 0 && !children && !hidden && !press
        && actions.empty() && inputLabels.empty() && !focused;
}

void AccessibilityAttributes::applyTo(AccessibilityElement& element) const
{
    if (label)
        element.label = *label;
    if (hint)
        element.hint = *hint;
    if (value)
        element.value = *value;
    element.traits = (element.traits | addedTraits).without(removedTraits);
    if (press)
        element.press = press;
    element.actions.insert(element.actions.begin(), actions.begin(), actions.end());
    if (!inputLabels.empty())
        element.inputLabels = inputLabels;
    if (focused) {
        // Even a false value makes the element focusable; only an unset one leaves its focus state
        // alone.
        element.isFocusable = true;
        element.isFocused = *focused;
    }
    // Comes last, since the role follows from the final traits.
    element.role = AccessibilityElement::roleOf(element.traits);
}

} // namespace tavlo::ui
