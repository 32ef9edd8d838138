// What the queue model asks of the queue coordinator, which does the pasting. The model forwards
// the commands that paste and leaves payloads, interception and step mode to it; a model without a
// coordinator (a preview, or before the root model links the two) pastes nothing.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/QueueEntry.h"

#include <optional>

namespace tavlo {

class QueuePasting {
public:
    virtual ~QueuePasting() = default;

    // Whether the application lock is engaged (asking applies the automatic lock); nothing is
    // pasted from the queue then.
    virtual bool isAppLocked() = 0;
    // Pastes the next entry, or in step mode puts it on the clipboard.
    virtual Task<void> pasteNext() = 0;
    // The payload of an entry taken from the queue; none when it cannot be produced.
    virtual Task<std::optional<PasteboardPayload>> payload(QueueEntry entry) = 0;
    // Pastes a payload taken from the queue into the application in front.
    virtual Task<void> paste(PasteboardPayload payload) = 0;
};

} // namespace tavlo
