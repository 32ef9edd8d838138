// Whether every control of a window can be used without a mouse and heard with a screen reader:
// each button, choice and field under `scope` has an accessible name, and each one enabled and
// shown is met going once round the focus chain from `start`.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tavlo::settingsui {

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

} // namespace tavlo::settingsui
