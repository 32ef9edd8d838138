// The semantic pass: builds the accessibility tree of a laid-out element tree. Views without
// anything to say pass their children's elements up; text is static text; accessibility
// modifiers gather attributes on the way down and form an element where they say how it takes
// its children (combine, contain, ignore) or where the views below them branch. Hidden views and
// views on their way out are left out.
//
// It runs only when asked (an assistive technology is listening, or a test wants the tree).
#pragma once

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"

#include <vector>

namespace tavlo::ui {

class Element;

class AccessibilityPass {
public:
    // The elements of `element` and what is inside it, under the attributes of the modifiers
    // around it.
    std::vector<AccessibilityElement> collect(const Element& element, const AccessibilityAttributes& pending);
    // What views without anything of their own do: pass attributes to their one child, or form
    // an element of their children when attributes reach several.
    std::vector<AccessibilityElement> collectChildren(const Element& element, const AccessibilityAttributes& pending);
    // An element at `element`'s frame made of `attributes` and the elements found inside, taken
    // as `behavior` says.
    AccessibilityElement form(const Element& element, const AccessibilityAttributes& attributes, AccessibilityChildBehavior behavior,
                              std::vector<AccessibilityElement> inside);
    // A leaf: text or an image, with the attributes of the modifiers around it.
    std::vector<AccessibilityElement> leaf(const Element& element, const AccessibilityAttributes& pending, AccessibilityTraits traits,
                                           std::string label);
};

} // namespace tavlo::ui
