// Builds the desktop adapters of a run: keystrokes, the clipboard (or the selection the launch
// options name), permissions, activation, the front application, system activity, window
// context, the keyboard layout and the paste-key interception the hidden setting chooses.
#pragma once

#include "TavloAppCore/SystemAdapters.h"

#include <memory>

namespace tavlo {

class HotkeyCenter;
class KeyboardLayoutResolving;
class Preferences;
struct InterceptionPlace;
struct ShellLaunchOptions;

namespace SystemAdaptersFactory {

// `keyboard` is the layout resolver the hotkey centres already use; `queueCenter` is the centre
// kept for the paste queue's interception. The adapters read the preferences as long as they live.
// Cannot fail: adapters without a display answer neutrally.
SystemAdapters make(const ShellLaunchOptions& options, std::shared_ptr<const Preferences> preferences, HotkeyCenter& queueCenter,
                    std::shared_ptr<KeyboardLayoutResolving> keyboard, const InterceptionPlace& place);

} // namespace SystemAdaptersFactory

} // namespace tavlo
