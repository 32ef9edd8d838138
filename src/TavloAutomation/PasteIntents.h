// The Shortcuts-style actions that act on the running application: paste a clip (in a shape,
// after transforms; a sensitive one only when the user allows the calling program), paste the
// clipboard, pause and resume capture, start and stop the paste queue. Each throws only
// AutomationError.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/SensitiveTextAccess.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class PasteIntents {
public:
    explicit PasteIntents(std::shared_ptr<AutomationHost> host, SensitiveTextAccess::CallerLookup caller = {})
        : actions_(host), sensitiveText_(host, std::move(caller))
    {
    }

    // Each transform or chain (by its identifier) adds its steps in order; notFound, pasting
    // nothing, for one that is gone; sensitiveClip, pasting nothing, for a sensitive clip the user
    // does not allow the calling program.
    Task<void> pasteClip(ClipID clip, std::optional<PasteShape> shape, std::vector<std::string> transforms) const;
    Task<void> pasteClipboard() const;
    // For 1 to 1,440 minutes, or until resumed; invalidArgument for other minutes.
    Task<void> pauseCapture(std::optional<std::int64_t> minutes) const;
    Task<void> resumeCapture() const;
    Task<void> startQueue() const;
    // Ends the queue; its clips stay in the history.
    Task<void> stopQueue() const;

private:
    // Authorizes the command's own access for shortcuts, then has the application run it.
    Task<void> run(AutomationCommand command) const;

    AutomationActions actions_;
    SensitiveTextAccess sensitiveText_;
};

} // namespace tavlo
