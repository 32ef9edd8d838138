// Builds the desktop adapters of a run: keystrokes, the clipboard (or the selection the launch
// options name), permissions, activation, the front application, system activity, window
// context, the keyboard layout and the paste-key interception the hidden setting chooses.
#pragma once

#include "TavloAppCore/SystemAdapters.h"

#include <filesystem>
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
// `supportFolder` keeps what the desktop was asked once (its consent to Tavlo's typing).
SystemAdapters make(const ShellLaunchOptions& options, std::shared_ptr<const Preferences> preferences, HotkeyCenter& queueCenter,
                    std::shared_ptr<KeyboardLayoutResolving> keyboard, const InterceptionPlace& place,
                    const std::filesystem::path& supportFolder);

} // namespace SystemAdaptersFactory

} // namespace tavlo
