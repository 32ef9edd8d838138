// The user's settings that shape every paste: the wait between the clipboard write and the paste
// keystroke where the target application's profile names none ("Paste delay": none when it is
// automatic, so only the profile's delay and the service's own least wait apply), and whether a
// paste lifts the clip to the top of the history ("Move pasted clips to the top").
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <optional>

namespace tavlo {

struct PastePreferences {
    std::optional<Duration> pasteDelay;
    bool movesToTopAfterPaste = true;

    bool operator==(const PastePreferences&) const = default;
};

} // namespace tavlo
