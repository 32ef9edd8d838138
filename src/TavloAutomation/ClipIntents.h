// The Shortcuts-style actions that move text and clips between a shortcut, the clipboard and the
// history: copy a clip with all its formats, copy a text as plain text, make a clip of a text
// without touching the clipboard. Each throws only AutomationError.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationActions.h"

#include <memory>
#include <string>

namespace tavlo {

class ClipIntents {
public:
    explicit ClipIntents(std::shared_ptr<AutomationHost> host) : actions_(std::move(host)) {}

    // notFound when the clip is gone. A sensitive clip is copied too: the shortcut already holds it.
    Task<void> copyClip(ClipID clip) const;
    // invalidArgument for the empty text.
    Task<void> copyText(std::string text) const;
    // invalidArgument for the empty text; white space alone is a text.
    Task<void> createClip(std::string text) const;

private:
    AutomationActions actions_;
};

} // namespace tavlo
