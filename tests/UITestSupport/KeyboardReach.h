// Whether every control of a window can be used without a mouse and heard with a screen reader:
// each button, choice and field has an accessible name, and each one enabled and shown is met going
// once round the focus chain. One form checks Qt widgets, the other a view tree.
#pragma once

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tavlo::testing {

// The Qt widgets under `scope`, going round from `start`.
inline void expectEveryControlNamedAndReachedByTab(QWidget& scope, QWidget& start, const std::string& where)
{
    std::set<QWidget*> reached;
    QWidget* widget = &start;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            reached.insert(widget);
        widget = widget->nextInFocusChain();
    } while (widget != &start);
    for (QWidget* control : scope.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QComboBox*>(control) && !qobject_cast<QLineEdit*>(control))
            continue;
        // Qt's own parts of a field (a line edit's clear button, a spin box's editor) are the field's.
        if (qobject_cast<QLineEdit*>(control->parentWidget()) || qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << where << ": " << control->metaObject()->className();
        if (control->isEnabled() && control->isVisibleTo(start.window())) {
            EXPECT_TRUE(reached.contains(control)) << where << ": " << accessible->text(QAccessible::Name).toStdString();
        }
    }
}

namespace keyboardreach {

// A control of the accessibility tree and the element that takes the focus for it: itself, or the
// focusable element around it (a row of swatches the arrows step); none when nothing does.
struct Control {
    std::string name;
    const ui::AccessibilityElement* stop;
};

inline void collectControls(const ui::AccessibilityElement& element, const ui::AccessibilityElement* around, std::vector<Control>& found)
{
    const ui::AccessibilityElement* stop = element.isFocusable ? &element : around;
    if (element.role == ui::AccessibilityRole::button || element.isFocusable)
        found.push_back({element.label, stop});
    for (const ui::AccessibilityElement& child : element.children)
        collectControls(child, stop, found);
}

inline const ui::AccessibilityElement* focusedIn(const ui::AccessibilityElement& element)
{
    if (element.isFocused)
        return &element;
    for (const ui::AccessibilityElement& child : element.children) {
        if (const ui::AccessibilityElement* found = focusedIn(child))
            return found;
    }
    return nullptr;
}

} // namespace keyboardreach

// The view tree of `widget`, shown with every control enabled, going round with real Tab presses
// from where the focus is; `settle` runs what a key queued. Hosted Qt controls (fields) speak
// through Qt's own accessibility, so only the views drawn by the tree are looked at.
inline void expectEveryControlNamedAndReachedByTab(ui::ViewWidget& widget, const std::function<void()>& settle, const std::string& where)
{
    settle();
    const ui::AccessibilityElement tree = widget.tree().accessibility();
    std::vector<keyboardreach::Control> controls;
    keyboardreach::collectControls(tree, nullptr, controls);
    std::set<std::string> stops;
    for (const keyboardreach::Control& control : controls) {
        EXPECT_FALSE(control.name.empty()) << where << ": a control has no name\n" << tree.text();
        if (control.stop != nullptr)
            stops.insert(control.stop->label);
        else
            ADD_FAILURE() << where << ": \"" << control.name << "\" cannot take the focus\n" << tree.text();
    }
    std::set<std::string> reached;
    // Twice as many presses as stops, so a chain that skips some still comes round.
    for (std::size_t press = 0; press < 2 * stops.size() + 2; ++press) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr && (focused == &widget || widget.isAncestorOf(focused)) ? focused : &widget, Qt::Key_Tab);
        settle();
        const ui::AccessibilityElement after = widget.tree().accessibility();
        if (const ui::AccessibilityElement* now = keyboardreach::focusedIn(after))
            reached.insert(now->label);
    }
    for (const keyboardreach::Control& control : controls) {
        if (control.stop != nullptr) {
            EXPECT_TRUE(reached.contains(control.stop->label)) << where << ": Tab never reached \"" << control.name << "\"";
        }
    }
}

} // namespace tavlo::testing
