/*
 * Answers a screen reader's questions about one drawn element by looking it up afresh in the
 * widget's tree. element() walks the path and checks the source; when it gives null, the texts,
 * rectangle and actions come back empty and the state is invalid. Parents and children are asked
 * of the widget's own interface, which keeps one object per path. An action runs on the element
 * found at that moment.
 */
#include "Platform/UI/Accessibility/QtAccessibleElement.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Accessibility/QtAccessibleViewWidget.h"
#include "Platform/UI/Windows/QtConversions.h"
#include "Platform/UI/Windows/ViewWidget.h"

namespace tavlo::ui {

QAccessible::Role qtRoleOf(const AccessibilityElement& element)
{
    switch (element.role) {
    case AccessibilityRole::button:
        return QAccessible::Button;
    case AccessibilityRole::radioButton:
        return QAccessible::RadioButton;
    case AccessibilityRole::heading:
        return QAccessible::Heading;
    case AccessibilityRole::group:
        return QAccessible::Grouping;
    case AccessibilityRole::dialog:
        return QAccessible::Dialog;
    case AccessibilityRole::image:
        return QAccessible::Graphic;
    case AccessibilityRole::list:
        return QAccessible::List;
    case AccessibilityRole::listItem:
        return QAccessible::ListItem;
    case AccessibilityRole::staticText:
    case AccessibilityRole::element:
        return QAccessible::StaticText;
    }
    // The switch has no default, so a compiler can warn about a new role without a case; this line
    // only serves a value outside those listed.
    return QAccessible::StaticText;
}

QtAccessibleElement::QtAccessibleElement(ViewWidget& widget, std::vector<int> path, std::uint64_t source)
    : widget_(&widget), path_(std::move(path)), source_(source)
{
}

const AccessibilityElement* QtAccessibleElement::element() const
{
    // The result points into the widget's tree and is good only until that tree changes, so
    // callers fetch it on each call and do not keep it. widget_ turns null by itself when the
    // widget is destroyed.
    const AccessibilityElement* shown = widget_ ? elementAtPath(widget_->accessibilityTree(), path_) : nullptr;
    // A path alone does not tell which view's element stands there: an interface made for path {0,
    // 2} with source 7 gets null once an element with source 9 has that place.
    return shown != nullptr && shown->source == source_ ? shown : nullptr;
}

bool QtAccessibleElement::isValid() const
{
    return element() != nullptr;
}

QObject* QtAccessibleElement::object() const
{
    // A drawn element has no QObject, so events about it have to be built from this interface.
    return nullptr;
}

QWindow* QtAccessibleElement::window() const
{
    return widget_ ? widget_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* QtAccessibleElement::childAt(int x, int y) const
{
    // Only direct children are tried, in index order, so where two overlap the lower index is the
    // answer.
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface* candidate = child(index);
        if (candidate != nullptr && candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QAccessibleInterface* QtAccessibleElement::parent() const
{
    if (!widget_)
        return nullptr;
    // The cast relies on the factory from installQtAccessibilityFactory(), which answers a
    // ViewWidget with a QtAccessibleViewWidget.
    auto* host = static_cast<QtAccessibleViewWidget*>(QAccessible::queryAccessibleInterface(widget_.data()));
    // Path {3} lies directly under the widget, while {3, 0} has the element at {3} as its parent.
    if (path_.size() == 1)
        return host;
    return host->elementAt(std::vector<int>(path_.begin(), path_.end() - 1));
}

QAccessibleInterface* QtAccessibleElement::child(int index) const
{
    if (!widget_ || index < 0 || index >= childCount())
        return nullptr;
    // The host makes, remembers and deletes the interfaces. One made here instead would give a
    // screen reader a second object for the same element.
    auto* host = static_cast<QtAccessibleViewWidget*>(QAccessible::queryAccessibleInterface(widget_.data()));
    std::vector<int> childPath = path_;
    childPath.push_back(index);
    return host->elementAt(childPath);
}

int QtAccessibleElement::childCount() const
{
    // A vanished element has no children, which also makes child() and childAt() answer null.
    const AccessibilityElement* shown = element();
    return shown != nullptr ? static_cast<int>(shown->children.size()) : 0;
}

int QtAccessibleElement::indexOfChild(const QAccessibleInterface* child) const
{
    // A direct child's path is this one plus one index: for path {1}, a child at {1, 4} gives 4,
    // while {1, 4, 0} and {2, 4} give -1.
    const auto* element = dynamic_cast<const QtAccessibleElement*>(child);
    if (element == nullptr || element->path_.size() != path_.size() + 1 || !std::equal(path_.begin(), path_.end(), element->path_.begin()))
        return -1;
    return element->path_.back();
}

QString QtAccessibleElement::text(QAccessible::Text type) const
{
    const AccessibilityElement* shown = element();
    if (shown == nullptr)
        return {};
    switch (type) {
    case QAccessible::Name:
        return qtString(shown->label);
    case QAccessible::Description:
        return qtString(shown->hint);
    case QAccessible::Value:
        return qtString(shown->value);
    default:
        return {};
    }
}

QRect QtAccessibleElement::rect() const
{
    const AccessibilityElement* shown = element();
    if (shown == nullptr)
        return {};
    // The frame is in the widget's coordinates and Qt expects screen ones. Position and size are
    // rounded separately: a minX of 10.6 with a width of 20.4 gives 11 and 20. widget_ needs no
    // check, as element() gives null without a widget.
    QPoint origin = widget_->mapToGlobal(QPoint(qRound(shown->frame.minX()), qRound(shown->frame.minY())));
    return {origin, QSize(qRound(shown->frame.width()), qRound(shown->frame.height()))};
}

QAccessible::Role QtAccessibleElement::role() const
{
    const AccessibilityElement* shown = element();
    if (shown == nullptr)
        return QAccessible::NoRole;
    // A screen reader counts every child of a list as an item when it says "3 of 30"; a heading
    // between the items (a day divider) is a separator there, which it leaves out of the count.
    if (shown->role == AccessibilityRole::heading && path_.size() > 1) {
        const AccessibilityElement* parent = elementAtPath(widget_->accessibilityTree(), std::vector<int>(path_.begin(), path_.end() - 1));
        if (parent != nullptr && parent->role == AccessibilityRole::list)
            return QAccessible::Separator;
    }
    return qtRoleOf(*shown);
}

QAccessible::State QtAccessibleElement::state() const
{
    QAccessible::State state;
    const AccessibilityElement* shown = element();
    if (shown == nullptr) {
        state.invalid = true;
        return state;
    }
    const bool isItem = shown->role == AccessibilityRole::listItem;
    state.selected = shown->traits.contains(AccessibilityTraits::selected);
    // Selected implies selectable, as checked implies checkable below, so the two never contradict
    // each other. A list item is selectable at all times, another element only while it is
    // selected.
    state.selectable = state.selected || isItem;
    state.modal = shown->traits.contains(AccessibilityTraits::modal);
    state.checked = shown->traits.contains(AccessibilityTraits::checked);
    state.checkable =
        state.checked || shown->traits.contains(AccessibilityTraits::checkable) || shown->traits.contains(AccessibilityTraits::radioButton);
    // A list item counts as focusable even without a press handler, because it may be reported as
    // focused below.
    state.focusable = static_cast<bool>(shown->press) || shown->isFocusable || isItem;
    // An item without area stands for one its list has not built: off screen.
    state.invisible = state.offscreen = shown->frame.width() <= 0 && shown->frame.height() <= 0;
    // One object at a time says it is focused, and only in the active window. The selected item of
    // a list that follows the keyboard is its active descendant: the keyboard stays in the query
    // field while the arrows move the selection, and a screen reader follows an active descendant
    // only when it says it is focused, as browsers say of theirs.
    const bool activeDescendant = isItem && state.selected && isInListFollowingKeyboard();
    // In an inactive window neither way of being focused counts, even though the tree still marks
    // the element as focused.
    state.focused = isInActiveWindow() && (shown->isFocused || activeDescendant);
    return state;
}

bool QtAccessibleElement::isInListFollowingKeyboard() const
{
    // An element with a path of one index has the widget as its parent, not a list.
    if (path_.size() < 2)
        return false;
    // state() calls this only after element() found something, so widget_ is not null here.
    const AccessibilityElement* list = elementAtPath(widget_->accessibilityTree(), std::vector<int>(path_.begin(), path_.end() - 1));
    return list != nullptr && list->traits.contains(AccessibilityTraits::followsKeyboard);
}

bool QtAccessibleElement::isInActiveWindow() const
{
    return widget_ && widget_->window()->isActiveWindow();
}

void* QtAccessibleElement::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the action base has to happen before the pointer becomes void: that base lies at
    // another address within the object, and the receiver cannot adjust for it.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList QtAccessibleElement::actionNames() const
{
    QStringList names;
    const AccessibilityElement* shown = element();
    if (shown == nullptr)
        return names;
    // The element's own "press" goes out under Qt's standard name and doAction() turns it back;
    // other names pass unchanged both ways. A change to one mapping needs the same change in the
    // other.
    for (const std::string& name : shown->actionNames())
        names << (name == "press" ? pressAction() : qtString(name));
    return names;
}

void QtAccessibleElement::doAction(const QString& actionName)
{
    const AccessibilityElement* shown = element();
    if (shown == nullptr)
        return;
    // Copied first: the handler may change the tree this element lives in.
    AccessibilityElement target = *shown;
    target.perform(actionName == pressAction() ? "press" : actionName.toStdString());
}

} // namespace tavlo::ui
