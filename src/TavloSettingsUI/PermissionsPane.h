// The Permissions pane: whether Tavlo can paste into other applications (the X server's XTEST
// extension) and read the clipboard (always, on X11), copy-only mode, what keeps working without
// the permission, and running the first-run setup again. No desktop page turns XTEST or the
// clipboard on, so the two permission rows offer no settings button; their texts say what to do.
#pragma once

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makePermissionsPane(const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
