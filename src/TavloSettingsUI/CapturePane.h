// The Capture pane: which kinds of content are saved, the largest clip, text recognition and its
// languages, detections and hex colours, copies from other devices (which this desktop never
// receives: shown off and disabled, the stored value kept), double copy, and the ignored
// clipboard types in a sheet.
#pragma once

class QWidget;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

QWidget* makeCapturePane(const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
