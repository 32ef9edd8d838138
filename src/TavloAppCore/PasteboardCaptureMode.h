// How capture treats the pasteboard for the access the desktop grants: normally, waiting for
// onboarding to ask, showing only an indicator (access asked each time), or not at all.
#pragma once

namespace tavlo {

enum class PasteboardCaptureMode {
    normal,
    waitingForOnboarding,
    indicatorOnly,
    blocked,
};

} // namespace tavlo
