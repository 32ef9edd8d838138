// Hotkey actions and keys that several hotkey tests take, defined once so that suites compiled in
// one batch agree on them.
#pragma once

#include "TavloDomain/HotkeyAction.h"

#include <cstdint>

namespace tavlo::testing::hotkeys {

// The virtual key code of V, the paste key.
inline constexpr std::uint32_t v = 9;
inline const HotkeyAction panel(HotkeyAction::Case::togglePanel);

} // namespace tavlo::testing::hotkeys
