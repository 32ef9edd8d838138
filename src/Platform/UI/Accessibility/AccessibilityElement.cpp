/*
 * Answers queries on a finished accessibility tree, runs its actions and prints it. The tree is
 * held by value, so searching and printing are plain depth-first recursions, an element before its
 * children. The name under which an action is listed is the one that runs it, and the dump shows
 * the same names in brackets. Roles are derived from traits by a fixed precedence, which the code
 * forming elements relies on after it has changed the traits.
 */
#include "Platform/UI/Accessibility/AccessibilityElement.h"

#include <sstream>

namespace tavlo::ui {
namespace {

void print(const AccessibilityElement& element, int depth, std::ostringstream& out)
{
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << nameOf(element.role);
    if (!element.label.empty())
        out << " \"" << element.label << '"';
    if (!element.hint.empty())
        out << " hint=\"" << element.hint << '"';
    if (!element.value.empty())
        out << " value=\"" << element.value << '"';
    // States print apart from the role, because a role shows only one of the traits an element may
    // carry.
    if (element.traits.contains(AccessibilityTraits::selected))
        out << " selected";
    if (element.traits.contains(AccessibilityTraits::checked))
        out << " checked";
    else if (element.traits.contains(AccessibilityTraits::checkable) || element.traits.contains(AccessibilityTraits::radioButton))
        out << " unchecked";
    if (element.isFocused)
        out << " focused";
    for (const std::string& action : element.actionNames())
        out << " [" << action << ']';
    out << '\n';
    for (const AccessibilityElement& child : element.children)
        print(child, depth + 1, out);
}

} // namespace

AccessibilityRole AccessibilityElement::roleOf(AccessibilityTraits traits)
{
    // The first match wins, so the more specific traits are tested first: a list item that also
    // has the button trait stays a list item, and a heading that can be pressed as a button
    // becomes a button. Group is never returned, as no trait stands for it.
    if (traits.contains(AccessibilityTraits::listItem))
        return AccessibilityRole::listItem;
    if (traits.contains(AccessibilityTraits::list))
        return AccessibilityRole::list;
    if (traits.contains(AccessibilityTraits::radioButton))
        return AccessibilityRole::radioButton;
    if (traits.contains(AccessibilityTraits::button))
        return AccessibilityRole::button;
    if (traits.contains(AccessibilityTraits::header))
        return AccessibilityRole::heading;
    if (traits.contains(AccessibilityTraits::modal))
        return AccessibilityRole::dialog;
    if (traits.contains(AccessibilityTraits::image))
        return AccessibilityRole::image;
    if (traits.contains(AccessibilityTraits::staticText))
        return AccessibilityRole::staticText;
    return AccessibilityRole::element;
}

const AccessibilityElement* AccessibilityElement::find(std::string_view wanted) const
{
    // The match is exact and the element itself is tried before its children. The pointer leads
    // into this tree and holds only while the tree lives unchanged.
    if (label == wanted)
        return this;
    for (const AccessibilityElement& child : children) {
        if (const AccessibilityElement* found = child.find(wanted))
            return found;
    }
    return nullptr;
}

std::vector<std::string> AccessibilityElement::actionNames() const
{
    std::vector<std::string> names;
    if (press)
        names.emplace_back("press");
    for (const AccessibilityAction& action : actions)
        names.push_back(action.name);
    return names;
}

bool AccessibilityElement::perform(std::string_view name) const
{
    // The press handler takes precedence over an action that happens to be named "press"; without
    // a handler such an action is still found below. Children are not searched, so the caller
    // finds the right element first.
    if (name == "press" && press) {
        press();
        return true;
    }
    for (const AccessibilityAction& action : actions) {
        // Of two actions with the same name the earlier one runs, which makes the order of the
        // list matter.
        if (action.name == name) {
            action.handler();
            return true;
        }
    }
    return false;
}

std::string AccessibilityElement::text() const
{
    std::ostringstream out;
    print(*this, 0, out);
    return out.str();
}

std::string_view nameOf(AccessibilityRole role)
{
    switch (role) {
    case AccessibilityRole::element:
        return "element";
    case AccessibilityRole::button:
        return "button";
    case AccessibilityRole::radioButton:
        return "radioButton";
    case AccessibilityRole::heading:
        return "heading";
    case AccessibilityRole::staticText:
        return "staticText";
    case AccessibilityRole::group:
        return "group";
    case AccessibilityRole::dialog:
        return "dialog";
    case AccessibilityRole::image:
        return "image";
    case AccessibilityRole::list:
        return "list";
    case AccessibilityRole::listItem:
        return "listItem";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new role lacks a name.
    return "element";
}

} // namespace tavlo::ui
