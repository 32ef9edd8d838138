/*
 * Connects the keystroke synthesizer to a Wayland virtual keyboard: one function supplies the
 * calls that post events, the other builds a synthesizer whose layout matches the keyboard that
 * posts. The captured pointer keeps the keyboard alive as long as the environment is.
 */
#include "TavloSystem/WaylandKeystrokes.h"

#include "Platform/Wayland/WaylandError.h"
#include "Platform/Wayland/WaylandVirtualKeyboard.h"
#include "TavloSystem/EvdevStrokes.h"
#include "TavloSystem/KeyboardLayoutResolver.h"

namespace tavlo {

KeystrokeSynthesizer::Environment waylandKeystrokeEnvironment(std::shared_ptr<WaylandVirtualKeyboard> keyboard)
{
    return {
        [keyboard] { return keyboard != nullptr; },
        [] { return false; },
        [keyboard](const std::vector<KeyEvent>& events) {
            if (!keyboard)
                throw SynthesisError(SynthesisError::Code::notTrusted);
            const EvdevStrokes strokes = EvdevStrokes::translated(events);
            // A batch is either text or keys; a mixed one is refused before anything is sent, so
            // no half of it reaches the window. An empty batch goes to post() with no keys.
            if (!strokes.text.empty() && !strokes.keys.empty())
                throw SynthesisError(SynthesisError::Code::eventCreationFailed);
            try {
                if (!strokes.text.empty())
                    keyboard->type(strokes.text);
                else
                    keyboard->post(strokes.keysAs<WaylandVirtualKeyboard::KeyAction>());
            } catch (const WaylandError&) {
                // Translated so that a caller of the synthesizer has one kind of error to handle,
                // whichever display server is behind it.
                throw SynthesisError(SynthesisError::Code::eventCreationFailed);
            }
        },
    };
}

std::shared_ptr<KeystrokeSynthesizer> waylandKeystrokeSynthesizer(std::shared_ptr<WaylandVirtualKeyboard> keyboard,
                                                                  std::shared_ptr<KeyboardLayoutResolving> userLayout)
{
    std::shared_ptr<KeyboardLayoutResolving> layout = std::move(userLayout);
    if (keyboard) {
        const std::string& text = keyboard->keymapText();
        // The keymap text is copied into the snapshot, and the resolver gets that copy at each
        // lookup, so it does not depend on the keyboard's own string. userLayout is not used in
        // this case.
        const KeyboardLayoutSnapshot ours{"tavlo-virtual-keyboard", {text.begin(), text.end()}, 0};
        layout = std::make_shared<KeyboardLayoutResolver>([ours] { return std::optional<KeyboardLayoutSnapshot>(ours); });
    }
    return std::make_shared<KeystrokeSynthesizer>(std::move(layout), waylandKeystrokeEnvironment(std::move(keyboard)));
}

} // namespace tavlo
