// What accessibility modifiers say about the element they form: the attributes a chain of them
// collects on the way down, the outer ones winning where both say something.
#pragma once

#include "Platform/UI/Accessibility/AccessibilityElement.h"

#include <optional>

namespace tavlo::ui {

// How an element takes the views inside it: merged into one (their labels joined, their actions
// gathered), kept as its children, or left out.
enum class AccessibilityChildBehavior { combine, contain, ignore };

struct AccessibilityAttributes {
    std::optional<std::string> label;
    std::optional<std::string> hint;
    std::optional<std::string> value;
    AccessibilityTraits addedTraits;
    AccessibilityTraits removedTraits;
    std::optional<AccessibilityChildBehavior> children;
    bool hidden = false;
    std::function<void()> press;
    std::vector<AccessibilityAction> actions;
    std::vector<std::string> inputLabels;
    // Set on a focusable view: whether it has the focus.
    std::optional<bool> focused;

    // Takes what `inner` says where these attributes say nothing.
    void adopt(const AccessibilityAttributes& inner);
    bool isEmpty() const;
    // Writes these attributes over `element`'s own.
    void applyTo(AccessibilityElement& element) const;
};

} // namespace tavlo::ui
