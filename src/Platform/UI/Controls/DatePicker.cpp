/*
 * Hosts a Qt date-time editor whose value is kept in step with a binding in both directions. The
 * hosted kind holds the configuration: it creates the widget, sizes it from a sample text, and on
 * update installs the binding's setter in the widget and brings the bound moment in. Edits travel
 * the other way, through dateTimeChanged to that setter. Display and measurement share one locale
 * format, so the width is measured from the same form that is drawn.
 */
#include "Platform/UI/Controls/DatePicker.h"

#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Windows/HostedLook.h"

#include <QDateTimeEdit>
#include <QLocale>

namespace tavlo::ui {
namespace {

// The frame and the pop-up arrow beside the text, and the frame above and below it.
constexpr double pickerChrome = 40;
constexpr double pickerVerticalChrome = 8;

// A moment whose day, month, hours and minutes all take two digits: as wide as the short form gets.
QDateTime widestSample()
{
    return QDateTime(QDate(2025, 12, 31), QTime(23, 59));
}

QString shortFormat()
{
    return QLocale().dateTimeFormat(QLocale::ShortFormat);
}

class DatePickerWidget final : public QDateTimeEdit {
public:
    explicit DatePickerWidget(QWidget& host) : QDateTimeEdit(&host)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCalendarPopup(true);
        setTimeSpec(Qt::LocalTime);
        setDisplayFormat(shortFormat());
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& moment) {
            // The writer is empty until the first update, and a change before then is dropped.
            if (!write)
                return;
            // Integer division cuts the seconds and milliseconds: 125,999 ms gives minute 2,
            // written as 120,000.
            std::int64_t minutes = moment.toMSecsSinceEpoch() / 60'000;
            write(minutes * 60'000);
        });
    }

    std::function<void(std::int64_t)> write;
};

class DatePickerKind final : public HostedWidgetKind {
public:
    explicit DatePickerKind(DatePickerConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "DatePicker"; }

    Size measure(Proposal, const EnvironmentValues& environment, const TextMeasurer& measurer) const override
    {
        std::string sample = QLocale().toString(widestSample(), shortFormat()).toStdString();
        return hostedControlSize({sample}, environment, measurer, pickerChrome, pickerVerticalChrome);
    }

    QWidget* make(QWidget& host) const override { return new DatePickerWidget(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& picker = static_cast<DatePickerWidget&>(widget);
        applyHostedLook(picker, environment, configuration_.accessibilityLabel);
        // Replaced on update, since a new configuration may bring another binding; the connection
        // made in the constructor calls whichever setter is current.
        picker.write = configuration_.millisecondsSince1970.set;
        QDateTime bound = QDateTime::fromMSecsSinceEpoch(configuration_.millisecondsSince1970.get(), Qt::LocalTime);
        // The picker shows minutes: a bound moment within the shown minute is already shown.
        if (picker.dateTime().toMSecsSinceEpoch() / 60'000 != bound.toMSecsSinceEpoch() / 60'000) {
            // Without the blocker setDateTime would emit dateTimeChanged, and the bound value
            // would be written back with its seconds cut off.
            QSignalBlocker quiet(picker);
            picker.setDateTime(bound);
        }
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& picker = static_cast<const QDateTimeEdit&>(widget);
        node.text = LayoutDump::DrawnText{.text = picker.text().toStdString(), .lineCount = 1};
    }

private:
    DatePickerConfiguration configuration_;
};

} // namespace

View DatePicker(DatePickerConfiguration configuration)
{
    return Hosted(std::make_shared<const DatePickerKind>(std::move(configuration))).focusable();
}

} // namespace tavlo::ui
