// Walking a widget tree for its controls.
#include "Platform/UI/Windows/HostedWidgetRecord.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace tavlo::ui {
namespace {

// The text a control shows; none for a widget that is no control.
std::optional<QString> controlText(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return spin->text();
    // A slider shows no text but is still a control, so it gives an empty string, not nullopt;
    // scroll bars count as sliders here too.
    if (qobject_cast<const QAbstractSlider*>(&widget) != nullptr)
        return QString();
    return std::nullopt;
}

void collect(const QWidget& widget, std::vector<HostedWidgetRecord>& records)
{
    // Tests for a value, not for text: a button with only an icon still gets its record, while a
    // plain container gets none but is still searched below.
    if (const std::optional<QString> text = controlText(widget)) {
        const QSize hint = widget.sizeHint();
        // The class name is that of the nearest class with Q_OBJECT; a subclass without the macro
        // goes by its base's name.
        records.push_back({widget.metaObject()->className(), text->toStdString(), widget.isHidden(), static_cast<double>(widget.width()),
                           hint.isValid() ? std::optional<double>(hint.width()) : std::nullopt});
    }
    // Controls are entered too, so a spin box is followed by the line edit inside it. Layouts and
    // other children that are not widgets fail the cast.
    for (const QObject* child : widget.children()) {
        if (const auto* childWidget = qobject_cast<const QWidget*>(child))
            collect(*childWidget, records);
    }
}

} // namespace

std::vector<HostedWidgetRecord> hostedWidgetRecords(const QWidget& window)
{
    std::vector<HostedWidgetRecord> records;
    collect(window, records);
    return records;
}

} // namespace tavlo::ui
