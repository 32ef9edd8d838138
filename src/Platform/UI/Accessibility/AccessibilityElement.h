// One element of a window's accessibility tree, as the semantic pass over the laid-out views built
// it (AccessibilityPass.h): what an assistive technology reads (role, label, hint, value, traits),
// what it can do (press, actions by name), and the elements inside it. Tests query it like the
// layout dump:
//
//     EXPECT_EQ(tree.find("Copy")->role, AccessibilityRole::button);
//     tree.find("Row")->perform("Pin");
#pragma once

#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Layout/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ui {

enum class AccessibilityRole { element, button, radioButton, heading, staticText, group, dialog, image, list, listItem };

struct AccessibilityAction {
    std::string name;
    std::function<void()> handler;
};

struct AccessibilityElement {
    AccessibilityRole role = AccessibilityRole::element;
    std::string label;
    std::string hint;
    std::string value;
    AccessibilityTraits traits;
    // The names a voice may call the element by; this desktop has no place for them but the tree.
    std::vector<std::string> inputLabels;
    // What pressing does, for buttons; empty when nothing.
    std::function<void()> press;
    std::vector<AccessibilityAction> actions;
    // Whether the element takes the keyboard focus, and has it (Focus.h).
    bool isFocusable = false;
    bool isFocused = false;
    Rect frame;
    // The serial of the view element that formed it (Element::serial); 0 for a tree's root. Another
    // view formed in its place is another object to a screen reader, even with the same name.
    std::uint64_t source = 0;
    std::vector<AccessibilityElement> children;

    // The role the traits give: a list item (pressable or not), a list, a button, a heading, a
    // dialog, an image, static text, or a plain element (groups are made by containing children).
    static AccessibilityRole roleOf(AccessibilityTraits traits);

    // The first element here or inside, depth first, with `label`; null when none has it.
    const AccessibilityElement* find(std::string_view label) const;
    // The names of what the element can do: "press" first when it presses, then its actions.
    std::vector<std::string> actionNames() const;
    // Runs the press ("press") or the action of that name; false when the element has none.
    bool perform(std::string_view name) const;
    // One line per element, indented by depth: role, "label", hint, value, traits, focus and actions.
    std::string text() const;
};

std::string_view nameOf(AccessibilityRole role);

} // namespace tavlo::ui
