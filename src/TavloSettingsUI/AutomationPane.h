// The Automation pane: how other programs drive Tavlo. Its D-Bus services stand where the design
// opens an automation application and a scripting dictionary; this desktop has neither to open,
// so those two buttons stay disabled (not hidden) with notes naming the service. The tavlo links'
// two switches, the command-line tool's link (installed, updated and removed through the shell,
// the buttons disabled while that runs) and the scripting switch are live.
#pragma once

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makeAutomationPane(const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
