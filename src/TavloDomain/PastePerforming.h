// Pasting. The paste service, a serialised service that runs one paste at a time, implements it;
// the application wraps it in a decorator that also records each paste in the activity ledger.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/PasteOutcome.h"
#include "TavloDomain/PasteRequest.h"
#include "TavloDomain/PasteboardPayload.h"

#include <optional>

namespace tavlo {

class PastePerforming {
public:
    virtual ~PastePerforming() = default;

    // Writes the payload to the pasteboard, brings the target forward and sends the paste keystroke,
    // or only copies when that cannot or should not be done (the outcome says which and why);
    // restores the previous pasteboard afterwards when asked. Throws on failure.
    virtual Task<PasteOutcome> perform(PasteRequest request) = 0;
    // Writes the payload as the program's own write without pasting, in turn with the pastes, and
    // records a copy on the clip when one is given. Throws for a payload without items or a
    // pasteboard that cannot be written.
    virtual Task<void> copyToClipboard(PasteboardPayload payload, std::optional<ClipID> clip) = 0;
};

} // namespace tavlo
