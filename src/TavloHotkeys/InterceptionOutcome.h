// What became of one intercepted press of the paste key, or a change of the hotkey driver's
// state, and the issue reporting it publishes.
#pragma once

#include "TavloDomain/InterceptionIssue.h"

#include <optional>

namespace tavlo {

enum class InterceptionOutcome {
    delivered, // the handler gave a payload, it was written, the paste key posted and the window read it
    notRead, // as delivered, but the window never read what was pasted
    replayed, // no payload, and the paste key was posted as the user pressed it
    writeFailed, // the pasteboard refused the payload
    postFailed, // posting the paste key failed
    suspendedForSecureInput, // the hotkey driver stopped intercepting while secure input is on
    resumedAfterSecureInput, // and started again when it went off
};

constexpr std::optional<InterceptionIssue> issueOf(InterceptionOutcome outcome)
{
    switch (outcome) {
    case InterceptionOutcome::writeFailed:
        return InterceptionIssue::writeFailed;
    case InterceptionOutcome::postFailed:
        return InterceptionIssue::postFailed;
    case InterceptionOutcome::suspendedForSecureInput:
        return InterceptionIssue::pausedForSecureInput;
    case InterceptionOutcome::resumedAfterSecureInput:
        return InterceptionIssue::resumedAfterSecureInput;
    case InterceptionOutcome::delivered:
        return InterceptionIssue::entryRead;
    case InterceptionOutcome::notRead:
        return InterceptionIssue::entryNotRead;
    case InterceptionOutcome::replayed:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tavlo
