// A short-lived notice of the paste queue, shown by the queue's heads-up display.
//
// The queue model posts `finished` when a queue ran out and `ended` when the user ended one with
// entries left (the display then offers to undo the end); the queue coordinator posts the step-mode
// and interception notices; the root model posts `copyMerged`. Each case has its display time,
// after which the model clears it unless a newer notice replaced it. Equal when case and payload
// are.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <cstdint>
#include <variant>

namespace tavlo {

struct QueueNotice {
    // The cursor reached the end of a queue that is not collecting.
    struct Finished {
        std::int64_t count; // entries of the queue
        bool operator==(const Finished&) const = default;
    };
    // The user ended a queue with entries left.
    struct Ended {
        std::int64_t notPasted;
        bool operator==(const Ended&) const = default;
    };
    // Step mode put the next entry on the clipboard.
    struct StepLoaded {
        std::int64_t position; // the cursor, clamped to the entries
        std::int64_t total;
        bool operator==(const StepLoaded&) const = default;
    };
    // Secure keyboard entry blocked an intercepted paste, or interception paused for it.
    struct PausedForSecureInput {
        bool operator==(const PausedForSecureInput&) const = default;
    };
    // Writing the clipboard or posting the key failed, or interception was lost.
    struct PasteFailed {
        bool operator==(const PasteFailed&) const = default;
    };
    // The capture engine merged a repeated copy into the previous clip.
    struct CopyMerged {
        bool operator==(const CopyMerged&) const = default;
    };

    std::variant<Finished, Ended, StepLoaded, PausedForSecureInput, PasteFailed, CopyMerged> value;

    static QueueNotice finished(std::int64_t count) { return {Finished{count}}; }
    static QueueNotice ended(std::int64_t notPasted) { return {Ended{notPasted}}; }
    static QueueNotice stepLoaded(std::int64_t position, std::int64_t total) { return {StepLoaded{position, total}}; }
    static QueueNotice pausedForSecureInput() { return {PausedForSecureInput{}}; }
    static QueueNotice pasteFailed() { return {PasteFailed{}}; }
    static QueueNotice copyMerged() { return {CopyMerged{}}; }

    // How long the case is shown: 1.2 s for `finished`, 2 s for `pausedForSecureInput`, 1.5 s for
    // `copyMerged`, 4 s for the others.
    Duration displayTime() const;

    bool operator==(const QueueNotice&) const = default;
};

} // namespace tavlo
