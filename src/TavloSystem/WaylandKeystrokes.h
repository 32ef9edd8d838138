// The keystroke synthesizer's calls into a Wayland compositor: its events go to the compositor's
// virtual keyboard (WaylandVirtualKeyboard), each key with exactly its own modifiers, instead of
// into an X server through XTEST. Key positions and modifier keys come from the same tables. The
// client reads our keys in the keymap the virtual keyboard uploaded, not in the user's layout, so
// the key that types "v" is looked up there too: under Dvorak the user's V sits where our keymap
// has the full stop. Text is typed on the keyboard's own keymap; a character it has no key for
// refuses the whole text. Without a virtual keyboard nothing may be posted, and the paste falls
// back to copying only.
#pragma once

#include "TavloSystem/KeystrokeSynthesizer.h"

#include <memory>

namespace tavlo {

class WaylandVirtualKeyboard;

// `keyboard` may be null: the compositor offers none.
KeystrokeSynthesizer::Environment waylandKeystrokeEnvironment(std::shared_ptr<WaylandVirtualKeyboard> keyboard);

// The synthesizer posting through `keyboard`, its keys looked up in the keyboard's keymap; without
// a keyboard (nothing is posted then) in `userLayout`.
std::shared_ptr<KeystrokeSynthesizer> waylandKeystrokeSynthesizer(std::shared_ptr<WaylandVirtualKeyboard> keyboard,
                                                                  std::shared_ptr<KeyboardLayoutResolving> userLayout);

} // namespace tavlo
