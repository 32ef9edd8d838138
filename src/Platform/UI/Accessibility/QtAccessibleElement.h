// The Qt accessibility interface of one element of a ViewWidget's accessibility tree, found by its
// path of child indices from the widget. It reads the widget's current tree on every call, so it
// stays valid while the element it was made for is at that path, and says it is not once none is
// or another view's element took the place (the next step's title where the last one's stood):
// a screen reader that meets the same object again takes it for the one it has already spoken.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace tavlo::ui {

class QtAccessibleViewWidget;
class ViewWidget;
struct AccessibilityElement;

class QtAccessibleElement final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    QtAccessibleElement(ViewWidget& widget, std::vector<int> path, std::uint64_t source);

    const std::vector<int>& path() const { return path_; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const AccessibilityElement* element() const;
    // Whether the element's parent is a list that follows the keyboard (AccessibilityTraits.h).
    bool isInListFollowingKeyboard() const;
    bool isInActiveWindow() const;

    QPointer<ViewWidget> widget_;
    std::vector<int> path_;
    // The serial of the view the element was formed by (AccessibilityElement::source).
    std::uint64_t source_;
};

// The Qt role of an element of ours.
QAccessible::Role qtRoleOf(const AccessibilityElement& element);

} // namespace tavlo::ui
