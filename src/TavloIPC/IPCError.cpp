/*
 * Composes an error's log text once, on construction, so that what() only hands out a stored
 * string and has nothing to allocate.
 */
#include "TavloIPC/IPCError.h"

namespace tavlo {

// caseName() can be called here because case_ is declared, and so initialised, before
// description_.
IPCError::IPCError(Case errorCase, std::int64_t bytes) : case_(errorCase), bytes_(bytes), description_(caseName())
{
    if (case_ == Case::socketPathTooLong || case_ == Case::messageTooLarge)
        description_ += "(bytes: " + std::to_string(bytes_) + ")";
}

// The text is built from call_, since the parameter has been moved from by then; call_ must stay
// declared before description_.
IPCError::IPCError(std::string call, int errorNumber)
    : case_(Case::system), call_(std::move(call)), errorNumber_(errorNumber),
      description_("system(call: \"" + call_ + "\", errno: " + std::to_string(errorNumber_) + ")")
{
}

std::string_view IPCError::caseName() const
{
    switch (case_) {
    case Case::socketPathTooLong:
        return "socketPathTooLong";
    case Case::messageTooLarge:
        return "messageTooLarge";
    case Case::system:
        return "system";
    case Case::serverNotRunning:
        return "serverNotRunning";
    case Case::addressInUse:
        return "addressInUse";
    case Case::pathOccupied:
        return "pathOccupied";
    case Case::peerNotSameUser:
        return "peerNotSameUser";
    case Case::timedOut:
        return "timedOut";
    case Case::connectionClosed:
        return "connectionClosed";
    case Case::malformedMessage:
        return "malformedMessage";
    }
    // Reached only with a value outside the enumeration.
    return "system";
}

} // namespace tavlo
