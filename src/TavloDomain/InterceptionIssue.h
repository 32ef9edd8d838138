// What the interception of the paste keystroke reports while the paste queue runs.
#pragma once

#include <string_view>

namespace tavlo {

enum class InterceptionIssue {
    writeFailed, // writing the next queue entry to the pasteboard failed
    postFailed, // posting the synthesised paste keystroke failed
    pausedForSecureInput, // suspended because secure keyboard entry came on
    resumedAfterSecureInput, // resumed because secure keyboard entry went off
    interceptionLost, // interception stopped working and could not be set up again
    entryRead, // the window a press was made in read the queue entry pasted for it
    entryNotRead, // it never did within the time-out: the entry did not arrive
};

// The case name: the text under which an issue appears in the log.
constexpr std::string_view caseName(InterceptionIssue issue)
{
    switch (issue) {
    case InterceptionIssue::writeFailed:
        return "writeFailed";
    case InterceptionIssue::postFailed:
        return "postFailed";
    case InterceptionIssue::pausedForSecureInput:
        return "pausedForSecureInput";
    case InterceptionIssue::resumedAfterSecureInput:
        return "resumedAfterSecureInput";
    case InterceptionIssue::interceptionLost:
        return "interceptionLost";
    case InterceptionIssue::entryRead:
        return "entryRead";
    case InterceptionIssue::entryNotRead:
        return "entryNotRead";
    }
    return {};
}

} // namespace tavlo
