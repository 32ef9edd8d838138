// Taking over the paste keystroke while the paste queue runs, so that each press pastes the next
// queue entry. Two implementations exist (a registered hotkey and an event tap), chosen by a hidden
// setting.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/InterceptionIssue.h"
#include "TavloDomain/PasteboardPayload.h"

#include <functional>
#include <optional>

namespace tavlo {

class PasteKeyIntercepting {
public:
    // Called once per intercepted press, on the executor of the interceptor that calls it: the items
    // to paste for this press, or none to let the keystroke through as it was.
    using Handler = std::function<Task<std::optional<PasteboardPayload>>()>;

    virtual ~PasteKeyIntercepting() = default;

    // From now on each press of the paste keystroke runs the handler instead of reaching the
    // application in front; a second activation only replaces the handler. Throws when interception
    // cannot be set up.
    virtual Task<void> activate(Handler handler) = 0;
    // Gives the paste keystroke back.
    virtual Task<void> deactivate() = 0;
    // Problems and state changes of the interception; a new stream per call keeping the 16 newest.
    virtual AsyncStream<InterceptionIssue> issues() = 0;
};

} // namespace tavlo
