// The statuses of the hot-key calls between a hotkey centre and the dispatcher, with the values
// of the design's event manager so that log lines read the same.
#pragma once

#include <cstdint>

namespace tavlo::HotkeyStatus {

inline constexpr std::int32_t noErr = 0;
// The display server cannot be reached, so no shortcut can be taken.
inline constexpr std::int32_t eventInternalErr = -9868;
// The handler leaves the event to the next one.
inline constexpr std::int32_t eventNotHandledErr = -9874;
// The combination is registered in this process already.
inline constexpr std::int32_t eventHotKeyExistsErr = -9878;
// Another client of the display server (the desktop, another program) holds the combination; a
// status of this desktop alone, so that the user can be told who has the key.
inline constexpr std::int32_t hotKeyHeldByAnotherClientErr = -9890;
// No key of this keyboard stands at the position, or the registration is unknown.
inline constexpr std::int32_t eventHotKeyInvalidErr = -9879;

} // namespace tavlo::HotkeyStatus
