#include "Platform/UI/Accessibility/QtAccessibleViewWidget.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Input/FocusManager.h"
#include "Platform/UI/Accessibility/QtAccessibleElement.h"
#include "Platform/UI/Accessibility/QtAccessibilityEventFilter.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Accessibility/QtAccessiblePopUp.h"
#include "Platform/UI/Accessibility/QtFocusInTextEvents.h"
#include "Platform/UI/Windows/ZoomableImageWidget.h"

#include <QComboBox>

#include <algorithm>
#include <optional>

namespace tavlo::ui {
namespace {

// The index of the list's selected item, if it has one.
std::optional<std::size_t> selectedItemOf(const AccessibilityElement& list)
{
    for (std::size_t index = 0; index < list.children.size(); ++index) {
        const AccessibilityElement& child = list.children[index];
        if (child.role == AccessibilityRole::listItem && child.traits.contains(AccessibilityTraits::selected))
            return index;
    }
    return std::nullopt;
}

// Whether the selection of a list moved to another item, or onto one, since `before`; the same
// index holding another item (a new clip on top) counts as a move.
bool selectionMoved(const AccessibilityElement& before, const AccessibilityElement& after, std::size_t selected)
{
    if (before.role != AccessibilityRole::list)
        return true;
    const std::optional<std::size_t> was = selectedItemOf(before);
    return was != selected || before.children[*was].label != after.children[selected].label;
}

} // namespace

const AccessibilityElement* elementAtPath(const AccessibilityElement& root, const std::vector<int>& path)
{
    const AccessibilityElement* element = &root;
    for (int index : path) {
        if (index < 0 || static_cast<std::size_t>(index) >= element->children.size())
            return nullptr;
        element = &element->children[static_cast<std::size_t>(index)];
    }
    return element;
}

QtAccessibleViewWidget::QtAccessibleViewWidget(ViewWidget& widget) : QAccessibleWidget(&widget, QAccessible::Client)
{
}

QtAccessibleViewWidget::~QtAccessibleViewWidget()
{
    for (const auto& [path, id] : elements_)
        QAccessible::deleteAccessibleInterface(id);
}

ViewWidget& QtAccessibleViewWidget::widget() const
{
    return static_cast<ViewWidget&>(*QAccessibleWidget::widget());
}

int QtAccessibleViewWidget::childCount() const
{
    return static_cast<int>(widget().accessibilityTree().children.size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* QtAccessibleViewWidget::child(int index) const
{
    int elements = static_cast<int>(widget().accessibilityTree().children.size());
    if (index < elements)
        return elementAt({index});
    // Hosted widgets (text fields) follow the view tree's elements.
    return QAccessibleWidget::child(index - elements);
}

int QtAccessibleViewWidget::indexOfChild(const QAccessibleInterface* child) const
{
    if (const auto* element = dynamic_cast<const QtAccessibleElement*>(child))
        return element->path().size() == 1 ? element->path().front() : -1;
    int hosted = QAccessibleWidget::indexOfChild(child);
    return hosted < 0 ? -1 : hosted + static_cast<int>(widget().accessibilityTree().children.size());
}

QAccessibleInterface* QtAccessibleViewWidget::childAt(int x, int y) const
{
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface* candidate = child(index);
        if (candidate != nullptr && candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QAccessible::State QtAccessibleViewWidget::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The widget holds Qt's keyboard focus for its drawn elements; a screen reader asking which
    // object is focused (as the window becomes active, when Qt names this widget) finds the element,
    // or the region the reading focus rests on. The tree's own focus decides, not the accessibility
    // tree last built: a screen reader may ask before the next layout marks the element focused.
    const FocusManager& focus = widget().tree().focus();
    if (state.focused && (focus.focused() != nullptr || focus.readingRegion() != nullptr))
        state.focused = false;
    return state;
}

QAccessibleInterface* QtAccessibleViewWidget::elementAt(const std::vector<int>& path) const
{
    const AccessibilityElement* shown = elementAtPath(widget().accessibilityTree(), path);
    if (shown == nullptr)
        return nullptr;
    auto known = elements_.find(path);
    if (known != elements_.end()) {
        QAccessibleInterface* interface = QAccessible::accessibleInterface(known->second);
        if (interface->isValid())
            return interface;
        // Another view's element stands where this one's stood: a new object, so that a screen
        // reader still holding the old one finds it gone rather than renamed.
        QAccessible::deleteAccessibleInterface(known->second);
        elements_.erase(known);
    }
    auto* made = new QtAccessibleElement(widget(), path, shown->source);
    elements_.emplace(path, QAccessible::registerAccessibleInterface(made));
    return made;
}

void QtAccessibleViewWidget::sendChanges(const AccessibilityElement& before)
{
    const AccessibilityElement& tree = widget().accessibilityTree();
    std::vector<int> path;
    sendChanges(before, tree, path);
    std::erase_if(elements_, [&](const auto& entry) {
        if (QAccessible::accessibleInterface(entry.second)->isValid())
            return false;
        QAccessible::deleteAccessibleInterface(entry.second);
        return true;
    });
}

void QtAccessibleViewWidget::sendChanges(const AccessibilityElement& before, const AccessibilityElement& after, std::vector<int>& path)
{
    QAccessibleInterface* shown = path.empty() ? const_cast<QtAccessibleViewWidget*>(this) : elementAt(path);
    if (shown == nullptr)
        return;
    if (before.label != after.label) {
        QAccessibleEvent event(shown, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (before.value != after.value) {
        QAccessibleValueChangeEvent event(shown, QString::fromStdString(after.value));
        QAccessible::updateAccessibility(&event);
    }
    if (before.traits != after.traits || before.isFocused != after.isFocused) {
        QAccessible::State changed;
        changed.selected = before.traits.contains(AccessibilityTraits::selected) != after.traits.contains(AccessibilityTraits::selected);
        changed.modal = before.traits.contains(AccessibilityTraits::modal) != after.traits.contains(AccessibilityTraits::modal);
        changed.focused = before.isFocused != after.isFocused;
        QAccessibleStateChangeEvent event(shown, changed);
        QAccessible::updateAccessibility(&event);
    }
    // What a screen reader follows as the keyboard moves. A focused element that another took the
    // place of (the next step's title where the last one's stood) is a move too: the screen
    // reader has only spoken the one before.
    const bool replaced = before.source != after.source || before.label != after.label || before.role != after.role;
    if (after.isFocused && (!before.isFocused || replaced)) {
        QAccessibleEvent event(shown, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    if (before.children.size() != after.children.size() || before.role != after.role) {
        QAccessibleEvent event(shown, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
    if (after.role == AccessibilityRole::list)
        sendSelectionMove(before, after, path);
    std::size_t common = std::min(before.children.size(), after.children.size());
    for (std::size_t index = 0; index < common; ++index) {
        path.push_back(static_cast<int>(index));
        sendChanges(before.children[index], after.children[index], path);
        path.pop_back();
    }
}

void QtAccessibleViewWidget::sendSelectionMove(const AccessibilityElement& before, const AccessibilityElement& after,
                                               std::vector<int>& path)
{
    const std::optional<std::size_t> selected = selectedItemOf(after);
    if (!selected || !selectionMoved(before, after, *selected))
        return;
    // Made before the events name it, so that a screen reader asking for it at once finds it.
    path.push_back(static_cast<int>(*selected));
    QAccessibleInterface* item = elementAt(path);
    path.pop_back();
    if (item == nullptr)
        return;
    // What a screen reader follows as the arrows move the highlight while the keyboard stays in
    // the query field. Qt 6.4's AT-SPI bridge drops active-descendant and selection-within events,
    // so the item says it was selected and, in a list that follows the keyboard of the active
    // window, takes the screen reader's focus, which it reports as its list's active descendant
    // (QtAccessibleElement::state). Another list's selection (the scope tabs') moves no focus.
    QAccessibleEvent selection(item, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
    if (!after.traits.contains(AccessibilityTraits::followsKeyboard) || !widget().window()->isActiveWindow())
        return;
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void takeKeyboardForDrawnElement(ViewWidget& widget)
{
    if (!QAccessible::isActive()) {
        widget.setFocus(Qt::OtherFocusReason);
        return;
    }
    // Qt 6.4's bridge sends the claim as the focused state turning on and a focus event, and
    // Orca's script for Qt follows it even when the widget then says it is not focused; the
    // element's own claim may come before it (a layout inside Qt's focus change) or after. Asked
    // again while Qt hands the widget the keyboard (its focus-in moves the tree's focus on), the
    // first call's filter is in place too.
    const QtAccessibilityEventFilter withoutWidgetsClaim([&widget](const QAccessibleEvent& event) {
        return event.type() != QAccessible::Focus || event.object() != &widget || event.child() >= 0;
    });
    widget.setFocus(Qt::OtherFocusReason);
}

void QtAccessibleViewWidget::sendFocusOfFocusedElement()
{
    std::vector<int> path;
    if (!findFocused(widget().accessibilityTree(), path))
        return;
    if (QAccessibleInterface* focused = elementAt(path)) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

bool QtAccessibleViewWidget::findFocused(const AccessibilityElement& element, std::vector<int>& path)
{
    for (std::size_t index = 0; index < element.children.size(); ++index) {
        path.push_back(static_cast<int>(index));
        if (element.children[index].isFocused || findFocused(element.children[index], path))
            return true;
        path.pop_back();
    }
    return false;
}

void installQtAccessibilityFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* widget = dynamic_cast<ViewWidget*>(object))
                return new QtAccessibleViewWidget(*widget);
            // A plain widget would be announced as a filler; this one is a picture.
            if (auto* image = dynamic_cast<ZoomableImageWidget*>(object))
                return new QAccessibleWidget(image, QAccessible::Graphic);
            if (auto* box = qobject_cast<QComboBox*>(object))
                return makeAccessiblePopUp(*box);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
    holdBackTextEventsOfFocusIn();
}

} // namespace tavlo::ui
