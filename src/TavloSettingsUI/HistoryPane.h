// The History pane: how long clips stay and how many (every change through the pane's retention
// proposal), per-kind ages, protecting tagged clips, erasing on quit or restart, clearing the
// clipboard with an erase, forgetting the last minutes, and the erase-history sheet.
// A forget asks first, with the number of clips it would delete once counted (ForgetProposal.h).
#pragma once

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makeHistoryPane(const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
