/*
 * Builds a toggle and a slider that edit one PasteDelay through the same binding. The toggle works
 * on a yes-or-no view derived from the delay, while each slider move stores a fixed delay. Neither
 * result is copied into the other control by hand: one change callback at the end reads the
 * binding again and sets the slider's line, position, text and spoken value from it.
 */
#include "TavloSettingsUI/PasteDelayRow.h"

#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/AccessibleValue.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/ShortcutLists.h"
#include "TavloSettingsUI/SliderScales.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tavlo::settingsui {

namespace {

// Serves both as the slider position for an automatic delay and as the fixed delay stored when the
// toggle goes off, so the two agree when the slider appears.
constexpr double automaticMilliseconds = 150;
constexpr int delayStepMilliseconds = 10;

} // namespace

double PasteDelayRow::milliseconds(const PasteDelay& delay)
{
    const std::optional<Duration> fixed = delay.fixedDelay();
    return fixed ? delayMilliseconds(*fixed) : automaticMilliseconds;
}

QWidget* PasteDelayRow::make(SettingBinding<PasteDelay> delay, const Locale& locale)
{
    auto* block = new QWidget;
    block->setObjectName("pasteDelay");
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The last fixed delay is not remembered: with 300 ms stored, switching to automatic and back
    // gives 150 ms.
    SettingBinding<bool> automatic{
        [delay] { return !delay.get().fixedDelay(); },
        [delay](bool on) { delay.set(on ? PasteDelay::automatic() : PasteDelay::fixed(pasteDelayDuration(automaticMilliseconds))); },
        [delay](std::function<void(const bool&)> observer) {
            return delay.observe([observer = std::move(observer)](const PasteDelay& value) { observer(!value.fixedDelay()); });
        },
    };
    column->addWidget(makeToggleRow("settings.paste.delay", std::move(automatic), locale, "settings.paste.delay.footnote"));

    auto* fixedRow = new QWidget(block);
    fixedRow->setObjectName("fixedDelay");
    auto* line = new QHBoxLayout(fixedRow);
    line->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal, fixedRow);
    slider->setObjectName("delay");
    // Before anything asks for its accessible interface, which Qt makes once.
    setAccessibleValue(slider, QString());
    slider->setAccessibleName(settingsText("settings.paste.delay.fixed", locale));
    slider->setRange(50, 500);
    // These steps govern keys, not dragging: a drag can report any whole number in the range, such
    // as 237, so the handler passes the position through pasteDelayDuration.
    slider->setSingleStep(delayStepMilliseconds);
    slider->setPageStep(5 * delayStepMilliseconds);
    line->addWidget(slider, 1);
    auto* value = new QLabel(fixedRow);
    value->setObjectName("value");
    value->setFont(tokenFont(TavloFont::meta));
    value->setMinimumWidth(56);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(value);
    column->addWidget(fixedRow);

    QObject::connect(slider, &QSlider::valueChanged, slider,
                     [delay](int position) { delay.set(PasteDelay::fixed(pasteDelayDuration(position))); });
    followChanges(fixedRow, {changeOfBinding(delay)}, [fixedRow, slider, value, delay, locale] {
        const PasteDelay current = delay.get();
        fixedRow->setVisible(current.fixedDelay().has_value());
        const auto whole = static_cast<std::int64_t>(std::trunc(milliseconds(current)));
        {
            // Without the blocker, setValue would emit valueChanged and store a fixed delay,
            // turning an automatic delay into 150 ms fixed. The slider also clamps to its range,
            // while the texts use the unclamped number.
            const QSignalBlocker blocker(slider);
            slider->setValue(static_cast<int>(whole));
        }
        const SettingsUIStrings& strings = SettingsUIStrings::shared();
        value->setText(QString::fromStdString(strings.formatCount("settings.common.milliseconds %lld", whole, locale)));
        setAccessibleValue(slider, QString::fromStdString(strings.formatCount("settings.common.milliseconds.spoken %lld", whole, locale)));
    });
    return block;
}

} // namespace tavlo::settingsui
