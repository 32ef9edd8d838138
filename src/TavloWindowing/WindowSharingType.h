// Whether a window may appear in screenshots and screen sharing. X11 has no such control: the
// value is recorded on our windows, so the setting that asks for it round-trips, and has no effect.
#pragma once

namespace tavlo {

enum class WindowSharingType { none, readOnly };

} // namespace tavlo
