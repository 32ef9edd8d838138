#include "TavloSystem/WaylandKeystrokes.h"

#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Wayland/WaylandError.h"
#include "Platform/Wayland/WaylandVirtualKeyboard.h"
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
            // Every event is translated before any is posted, so a bad one posts nothing.
            std::vector<WaylandVirtualKeyboard::KeyAction> keys;
            std::u32string text;
            for (const KeyEvent& event : events) {
                if (event.unicodeText) {
                    if (event.isKeyDown)
                        text += codePoints(*event.unicodeText);
                    continue;
                }
                const std::optional<std::uint32_t> key = XkbKeyCodes::evdevCode(event.keyCode);
                if (!key)
                    throw SynthesisError(SynthesisError::Code::eventCreationFailed);
                keys.push_back({*key, event.isKeyDown, KeystrokeSynthesizer::modifierKeys(event.flags)});
            }
            if (!text.empty() && !keys.empty())
                throw SynthesisError(SynthesisError::Code::eventCreationFailed);
            try {
                if (!text.empty())
                    keyboard->type(text);
                else
                    keyboard->post(keys);
            } catch (const WaylandError&) {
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
        const KeyboardLayoutSnapshot ours{"tavlo-virtual-keyboard", {text.begin(), text.end()}, 0};
        layout = std::make_shared<KeyboardLayoutResolver>([ours] { return std::optional<KeyboardLayoutSnapshot>(ours); });
    }
    return std::make_shared<KeystrokeSynthesizer>(std::move(layout), waylandKeystrokeEnvironment(std::move(keyboard)));
}

} // namespace tavlo
