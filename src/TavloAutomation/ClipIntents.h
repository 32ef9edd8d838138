// The Shortcuts-style actions that move text and clips between a shortcut, the clipboard and the
// history: copy a clip with all its formats, copy a text as plain text, make a clip of a text
// without touching the clipboard. Each throws only AutomationError.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/SensitiveTextAccess.h"

#include <memory>
#include <string>

namespace tavlo {

class ClipIntents {
public:
    explicit ClipIntents(std::shared_ptr<AutomationHost> host, SensitiveTextAccess::CallerLookup caller = {})
        : actions_(host), sensitiveText_(host, std::move(caller))
    {
    }

    // notFound when the clip is gone; sensitiveClip, copying nothing, for a sensitive clip the
    // user does not allow the calling program (the clipboard would hand its text to anyone).
    Task<void> copyClip(ClipID clip) const;
    // invalidArgument for the empty text.
    Task<void> copyText(std::string text) const;
    // invalidArgument for the empty text; white space alone is a text.
    Task<void> createClip(std::string text) const;

private:
    AutomationActions actions_;
    SensitiveTextAccess sensitiveText_;
};

} // namespace tavlo
