// The Panel pane: the layout tiles over a live preview of sample clips, the display, appearance,
// solid background, text size, badges, day dividers and best match, then the shelf's and the
// palette's own settings (both always editable, whichever layout is chosen). Every control writes
// its setting at once. Avoiding the text cursor needs the caret from assistive technologies
// (AT-SPI): without them the toggle keeps its value, greyed, with a note under it.
#pragma once

#include "Platform/Concurrency/Observable.h"

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makePanelPane(const SettingsPaneEnvironment& environment);
// With the system's reduce-transparency switch, which forces a solid background while on. No
// desktop setting gives it here, so the pane above passes a constant false.
QWidget* makePanelPane(const SettingsPaneEnvironment& environment, Observable<bool>& reduceTransparency);

} // namespace tavlo::settingsui
