// A display-only keycap of one combination in a settings row ("Ctrl+Alt+→"), spoken by the
// combination's words.
#pragma once

class QLabel;
class QWidget;

namespace tavlo {
class Locale;
struct KeyCombo;
} // namespace tavlo

namespace tavlo::settingsui {

QLabel* makeKeycapLabel(const KeyCombo& combo, const Locale& locale, QWidget* parent);

} // namespace tavlo::settingsui
