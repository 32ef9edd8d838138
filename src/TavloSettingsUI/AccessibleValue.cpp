/*
 * Keeps a spoken value as a dynamic property of a control and serves it through an accessible
 * interface made for that control. The setter installs a factory on its first call and writes the
 * property; the factory then claims buttons and sliders that carry it. The interface reads the
 * property afresh at each request, so a later change needs just a new property value and an event.
 */
#include "TavloSettingsUI/AccessibleValue.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace tavlo::settingsui {

namespace {

constexpr const char* valueProperty = "tavloAccessibleValue";

class ValuedControl final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    ValuedControl(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return widget()->property(valueProperty).toString();
        // The generic widget interface doesn't look at a button's caption, so it is supplied here
        // when no accessible name was set.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
                return button->text();
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The numeric interface is offered for sliders alone. The value methods below use slider()
        // without a null check and rely on this test.
        if (type == QAccessible::ValueInterface && slider())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Qt finds a control's label only among its siblings whose buddy it is; a field inside a
    // compound control (the shortcut recorder's, a row's group of controls) is labelled by the
    // row's title, whose buddy is the field's container, one level up or more. Without this
    // relation every such field in a pane would be read by the same bare name.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        // Qt's own answer wins; the search below runs just when labels were asked for and none was
        // found.
        if (!(match & QAccessible::Label) || !found.isEmpty())
            return found;
        // Climbs until one level yields a label, so the nearest title wins. For a field inside a
        // container inside a row, the container has no matching label; the row's title has the
        // container as buddy, which is an ancestor of the field, so it is taken.
        for (QWidget* holder = widget()->parentWidget(); holder != nullptr && found.isEmpty(); holder = holder->parentWidget()) {
            for (QLabel* label : holder->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                QWidget* buddy = label->buddy();
                if (buddy != nullptr && (buddy == widget() || buddy->isAncestorOf(widget())))
                    found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
            }
            // Tested after the window's own labels were searched, so they still count, but the
            // climb never goes on into a parent window.
            if (holder->isWindow())
                break;
        }
        return found;
    }

    QStringList actionNames() const override
    {
        // The generic widget interface has no press action, so it is added here and doAction turns
        // it into a click.
        if (qobject_cast<QAbstractButton*>(widget()))
            return QStringList{pressAction()} + QAccessibleWidget::actionNames();
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (auto* button = qobject_cast<QAbstractButton*>(widget()); button && action == pressAction())
            button->click();
        else
            QAccessibleWidget::doAction(action);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QAbstractSlider* slider() const { return qobject_cast<QAbstractSlider*>(widget()); }
};

QAccessibleInterface* valuedControlFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // A widget without the property, or an object that is no widget, gets null, which lets Qt go
    // on to its other factories.
    if (!widget || !widget->property(valueProperty).isValid())
        return nullptr;
    if (qobject_cast<QAbstractButton*>(widget))
        return new ValuedControl(widget, QAccessible::Button);
    if (qobject_cast<QAbstractSlider*>(widget))
        return new ValuedControl(widget, QAccessible::Slider);
    return nullptr;
}

} // namespace

void setAccessibleValue(QWidget* control, const QString& value)
{
    // The static initialiser runs once, so the factory is registered once however many controls
    // get a value.
    static const bool installed = [] {
        QAccessible::installFactory(valuedControlFactory);
        return true;
    }();
    (void)installed;
    // Compared before the property is overwritten. The event goes out after the write, so a reader
    // that reacts to it finds the new text.
    const bool changed = control->property(valueProperty).toString() != value;
    control->setProperty(valueProperty, value);
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(control, value);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace tavlo::settingsui
