// The box keeps the binding's latest writer, which each update replaces.
#include "Platform/UI/Controls/Stepper.h"

#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Windows/HostedLook.h"

#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace tavlo::ui {
namespace {

// The frame and the arrows beside the digits, and the frame above and below them.
constexpr double stepperChrome = 36;
constexpr double stepperVerticalChrome = 8;

// Narrows to the range `QSpinBox` can hold by saturating instead of wrapping: 3000000000 becomes
// 2147483647.
int clampedInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

class StepperWidget final : public QSpinBox {
public:
    explicit StepperWidget(QWidget& host) : QSpinBox(&host)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, typing 42 reports 42 once the entry is finished, rather than 4 and
        // then 42.
        setKeyboardTracking(false);
        // `valueChanged` also fires for changes made in code, so a value equal to `shownValue` is
        // taken as already known and not written. The new value is recorded before the write, so
        // the field is current if the writer leads to another update.
        connect(this, &QSpinBox::valueChanged, this, [this](int value) {
            if (value == shownValue || !writeValue)
                return;
            shownValue = value;
            writeValue(value);
        });
    }

    std::function<void(std::int64_t)> writeValue;
    int shownValue = std::numeric_limits<int>::min();
};

class StepperKind final : public HostedWidgetKind {
public:
    explicit StepperKind(StepperConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "Stepper"; }

    Size measure(Proposal, const EnvironmentValues& environment, const TextMeasurer& measurer) const override
    {
        // Both bounds are measured because the minimum can be the wider one: -1000 takes more room
        // than 5.
        return hostedControlSize({std::to_string(configuration_.minimum), std::to_string(configuration_.maximum)}, environment, measurer,
                                 stepperChrome, stepperVerticalChrome);
    }

    QWidget* make(QWidget& host) const override { return new StepperWidget(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& box = static_cast<StepperWidget&>(widget);
        applyHostedLook(box, environment, configuration_.accessibilityLabel);
        box.writeValue = configuration_.value.set;
        const int minimum = clampedInt(configuration_.minimum);
        // Keeps the range ordered, which `std::clamp` on the next line requires. A minimum of 10
        // with a maximum of 5 becomes the single value 10.
        const int maximum = std::max(minimum, clampedInt(configuration_.maximum));
        const int shown = std::clamp(clampedInt(configuration_.value.get()), minimum, maximum);
        // `setRange` can move the current value by itself, and `shownValue` is still the old one
        // at that point, so an unblocked signal would write back to the binding. The block lasts
        // until the method returns.
        QSignalBlocker quiet(box);
        if (box.minimum() != minimum || box.maximum() != maximum)
            box.setRange(minimum, maximum);
        // A step of zero or less becomes 1, so the arrows still move the value upwards and
        // downwards as expected.
        box.setSingleStep(clampedInt(std::max<std::int64_t>(1, configuration_.step)));
        if (box.value() != shown)
            box.setValue(shown);
        // Holds the clamped value, not the bound one: a bound 150 in 0 to 100 shows 100 and writes
        // nothing, and one step down then writes 99.
        box.shownValue = shown;
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        node.text = LayoutDump::DrawnText{.text = static_cast<const QSpinBox&>(widget).text().toStdString(), .lineCount = 1};
    }

private:
    StepperConfiguration configuration_;
};

} // namespace

View Stepper(StepperConfiguration configuration)
{
    return Hosted(std::make_shared<const StepperKind>(std::move(configuration))).focusable();
}

} // namespace tavlo::ui
