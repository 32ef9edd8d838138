/*
 * Presents a combo box as a text with one child per entry. Children are made when first asked for,
 * registered with Qt and remembered by index, so a screen reader meets the same object each time;
 * they are deleted with their parent. A change of the current index, made while the box has the
 * focus and its list is closed, fetches the matching child and sends a focus event for it.
 */
#include "Platform/UI/Accessibility/QtAccessiblePopUp.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>

#include <map>

namespace tavlo::ui {
namespace {

// One entry of the pop-up's list, as a list item of the pop-up.
class PopUpEntry final : public QAccessibleInterface {
public:
    PopUpEntry(QComboBox& box, int index) : box_(&box), index_(index) { }

    // A screen reader may hold an entry after the box is gone or its list has shrunk: with 3
    // entries left, the one with index 3 is no longer valid.
    bool isValid() const override { return box_ != nullptr && index_ < box_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box_ != nullptr ? box_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return box_ != nullptr ? QAccessible::queryAccessibleInterface(box_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        // The text is read from the box on each call, so a renamed entry needs no update here.
        return kind == QAccessible::Name && isValid() ? box_->itemText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    // Where the chosen entry shows: in the pop-up itself.
    QRect rect() const override { return box_ != nullptr ? QRect(box_->mapToGlobal(QPoint(0, 0)), box_->size()) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool chosen = box_->currentIndex() == index_;
        state.selectable = true;
        state.selected = chosen;
        state.focusable = true;
        state.focused = chosen && box_->hasFocus();
        // All entries give the pop-up's own rectangle, so those not chosen say they are invisible
        // rather than seem stacked on the same spot.
        state.invisible = !chosen;
        return state;
    }

private:
    QPointer<QComboBox> box_;
    int index_;
};

class AccessiblePopUp final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessiblePopUp(QComboBox& box) : QAccessibleWidget(&box, QAccessible::ComboBox)
    {
        // The box is also the context object, so the connection ends with it. The lambda captures
        // the box and not this interface, which it looks up when the index changes.
        QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&box](int index) {
            // Changed by the keys while the list is closed: the entry now chosen takes the screen
            // reader's focus. A change made in the open list is heard there.
            if (index < 0 || !box.hasFocus() || box.view()->isVisible())
                return;
            if (QAccessibleInterface* popUp = QAccessible::queryAccessibleInterface(&box)) {
                // child() registers the entry before the event names it, so a screen reader can
                // ask for it at once.
                if (QAccessibleInterface* entry = popUp->child(index)) {
                    QAccessibleEvent focus(entry, QAccessible::Focus);
                    QAccessible::updateAccessibility(&focus);
                }
            }
        });
    }

    ~AccessiblePopUp() override
    {
        // Registered interfaces belong to Qt's cache, so they are deleted by id and not through a
        // pointer.
        for (const auto& [index, id] : entries_)
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the text interface is added here; requests for others, such as actions, go to the
        // base class.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Counts entries and not child widgets, so a child's index is also its entry's index in the
    // box.
    int childCount() const override { return box().count(); }
    QAccessibleInterface* child(int index) const override
    {
        // The range is checked before the remembered entries: if index 4 was handed out and the
        // box now has 3 entries, asking for 4 gives null.
        if (index < 0 || index >= box().count())
            return nullptr;
        auto known = entries_.find(index);
        if (known != entries_.end())
            return QAccessible::accessibleInterface(known->second);
        auto* made = new PopUpEntry(box(), index);
        // The map is mutable because this const method fills it.
        entries_.emplace(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An entry's interface is only made by child(), which records it, so searching the
        // recorded ones is enough.
        for (const auto& [index, id] : entries_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    // The entries have no places of their own, so a point always belongs to the pop-up as a whole.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // Named as Qt names a pop-up: its own accessible name where it has one, else its chosen entry.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && box().accessibleName().isEmpty())
            return box().currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box().view()->isVisible();
        return state;
    }

    // The text is the chosen entry, read only, with no caret and no selection.
    QString text(int start, int end) const override { return box().currentText().mid(start, end - start); }
    // Counted in UTF-16 units, as text(start, end) cuts them: "Weekly" has 6, and 0 to 4 gives
    // "Week".
    int characterCount() const override { return static_cast<int>(box().currentText().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    // The constructor accepts nothing but a QComboBox, which is what the cast relies on.
    QComboBox& box() const { return *static_cast<QComboBox*>(widget()); }

    mutable std::map<int, QAccessible::Id> entries_;
};

} // namespace

QAccessibleInterface* makeAccessiblePopUp(QComboBox& box)
{
    // On null, Qt goes on to its own interface for the box.
    return box.isEditable() ? nullptr : new AccessiblePopUp(box);
}

} // namespace tavlo::ui
