// A spoken value for a settings control whose Qt accessibility gives none of its own (a button that
// shows a key combination) or only a bare number (a slider in milliseconds): screen readers read
// the text set here as the control's value, beside its name and description.
#pragma once

class QString;
class QWidget;

namespace tavlo::settingsui {

// The control keeps its role (button or slider) and actions; its value reads `value` from now on.
// Call it once before the control's accessible interface is first asked for (setting its accessible
// name asks): Qt makes that interface once per control.
void setAccessibleValue(QWidget* control, const QString& value);

} // namespace tavlo::settingsui
