/*
 * Splits key events into two separate results, typed text in one string and key strokes in one
 * list, each in event order.
 */
#include "TavloSystem/EvdevStrokes.h"

#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Text/UTF8.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "TavloSystem/SynthesisError.h"

namespace tavlo {

EvdevStrokes EvdevStrokes::translated(const std::vector<KeyEvent>& events)
{
    EvdevStrokes strokes;
    for (const KeyEvent& event : events) {
        if (event.unicodeText) {
            // A text event adds no key stroke, and its key-up is dropped so that a down and up
            // pair types the text once.
            if (event.isKeyDown)
                strokes.text += codePoints(*event.unicodeText);
            continue;
        }
        const std::optional<std::uint32_t> key = XkbKeyCodes::evdevCode(event.keyCode);
        if (!key)
            throw SynthesisError(SynthesisError::Code::eventCreationFailed);
        strokes.keys.push_back({*key, event.isKeyDown, KeystrokeSynthesizer::modifierKeys(event.flags)});
    }
    return strokes;
}

} // namespace tavlo
