// Two rows of the Shortcuts pane. The pass-through list: the applications (desktop-file ids, in the
// order added, no duplicates when edited here) in which the panel's shortcut goes on to the
// focused application; added through the application chooser, removed one by one. The peek delay:
// how long the panel's shortcut must be held before peeking, on a slider from 150 to 400 ms in
// steps of 10, with the value beside it and spoken as its value.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/ExcludedAppsList.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <string>
#include <vector>

class QWidget;

namespace tavlo::settingsui {

QWidget* makePassThroughAppsList(SettingBinding<std::vector<std::string>> bundleIDs, const Locale& locale,
                                 ApplicationChooser choose = chooseApplications);

// The row, titled and a search anchor; its slider is named "delay".
QWidget* makePeekDelayRow(SettingBinding<Duration> delay, const Locale& locale);

} // namespace tavlo::settingsui
