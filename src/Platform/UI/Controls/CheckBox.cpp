/*
 * Hosts a QCheckBox whose state follows a binding in both directions. Each update copies the
 * title, the setter and the bound value from the configuration into the widget, and a click by the
 * user goes back out through the setter the latest update left there.
 */
#include "Platform/UI/Controls/CheckBox.h"

#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Windows/HostedLook.h"
#include "Platform/UI/Windows/QtConversions.h"

#include <QCheckBox>

namespace tavlo::ui {
namespace {

// The box and its gap beside the title, and the room above and below the line.
constexpr double checkBoxChrome = 28;
constexpr double checkBoxVerticalChrome = 6;

class CheckBoxWidget final : public QCheckBox {
public:
    explicit CheckBoxWidget(QWidget& host) : QCheckBox(&host)
    {
        setFocusPolicy(Qt::StrongFocus);
        // `clicked` comes from the user only, never from setting the state.
        connect(this, &QCheckBox::clicked, this, [this](bool checked) {
            // Calls a copy, so an update that replaces writeState during the write cannot destroy
            // the function while it runs. An empty setter is skipped.
            if (auto write = writeState)
                write(checked);
        });
    }

    std::function<void(bool)> writeState;
};

class CheckBoxKind final : public HostedWidgetKind {
public:
    explicit CheckBoxKind(CheckBoxConfiguration configuration) : configuration_(std::move(configuration)) { }

    std::string_view kind() const override { return "CheckBox"; }

    Size measure(Proposal, const EnvironmentValues& environment, const TextMeasurer& measurer) const override
    {
        // The proposal goes unused, so the box asks for the same size however little room is
        // offered.
        return hostedControlSize({configuration_.title}, environment, measurer, checkBoxChrome, checkBoxVerticalChrome);
    }

    QWidget* make(QWidget& host) const override { return new CheckBoxWidget(host); }

    void update(QWidget& widget, const EnvironmentValues& environment) const override
    {
        auto& box = static_cast<CheckBoxWidget&>(widget);
        applyHostedLook(box, environment, configuration_.title);
        if (box.text() != qtString(configuration_.title))
            box.setText(qtString(configuration_.title));
        box.writeState = configuration_.isOn.set;
        // setChecked does not emit clicked, so following the binding never writes back to it. A
        // click has already flipped the box by itself: if the owner kept the value false, the next
        // update finds the box checked against false and unchecks it.
        if (bool bound = configuration_.isOn.get(); box.isChecked() != bound)
            box.setChecked(bound);
    }

    void describe(const QWidget& widget, LayoutDump::Node& node) const override
    {
        const auto& box = static_cast<const QCheckBox&>(widget);
        node.text = LayoutDump::DrawnText{.text = (box.isChecked() ? "[x] " : "[ ] ") + box.text().toStdString(), .lineCount = 1};
    }

private:
    CheckBoxConfiguration configuration_;
};

} // namespace

View CheckBox(CheckBoxConfiguration configuration)
{
    return Hosted(std::make_shared<const CheckBoxKind>(std::move(configuration))).focusable();
}

} // namespace tavlo::ui
