// Posting synthetic key events into the desktop's input stream.
//
// Every operation fails with SynthesisError and with no other error.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/KeyCombo.h"

#include <string>

namespace tavlo {

class KeystrokeSynthesizing {
public:
    virtual ~KeystrokeSynthesizing() = default;

    // The paste key (the primary modifier with V) was pressed and released.
    virtual Task<void> pasteShortcut() = 0;
    // The combination was pressed and released, as a user presses it: a character key on the key
    // that types its symbol in the current layout.
    virtual Task<void> post(KeyCombo combo) = 0;
    // The text was typed.
    virtual Task<void> type(std::string text) = 0;
};

} // namespace tavlo
