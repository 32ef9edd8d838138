// The notice under a setting that works only while assistive technologies (AT-SPI) are on: its
// text and, where the desktop has a page for that switch, an "Open Settings" link to it. Where it
// has none, the text alone says what to turn on. The caller decides when the note shows.
#pragma once

#include <string>

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makeAccessibilityRequirementNote(const std::string& key, const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
