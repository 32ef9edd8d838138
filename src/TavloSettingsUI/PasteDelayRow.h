// The paste delay control of the Paste pane: a toggle that is on while the delay is automatic and,
// only while it is fixed, a slider from 50 to 500 ms in steps of 10 with its value text and spoken
// value. Turning the toggle off always starts from 150 ms; a slider move stores its value rounded
// to the step and clamped to the range; a stored value off the step (123 ms, from an import) is
// shown as it is until the next move.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSettings/PasteDelay.h"
#include "TavloSettingsUI/SettingBinding.h"

class QWidget;

namespace tavlo::settingsui {

struct PasteDelayRow {
    // The slider's value for a delay: its milliseconds when fixed, 150 when automatic.
    static double milliseconds(const PasteDelay& delay);

    // The toggle row is anchored under "settings.paste.delay"; the slider is named "delay" and the
    // value text "value".
    static QWidget* make(SettingBinding<PasteDelay> delay, const Locale& locale);
};

} // namespace tavlo::settingsui
