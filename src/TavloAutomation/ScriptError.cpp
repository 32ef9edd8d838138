/*
 * Sorts a failed request into one of two script error numbers, and gives what() either the
 * automation error's code or, when no error is attached, a fixed sentence chosen by the number.
 */
#include "TavloAutomation/ScriptError.h"

namespace tavlo {

ScriptError ScriptError::ofRequest(const AutomationError& error)
{
    const bool invalid = error.errorCase() == AutomationError::Case::invalidArgument;
    return ScriptError(invalid ? Number::missingParameter : Number::failedEvent, error);
}

const char* ScriptError::what() const noexcept
{
    if (error_)
        return error_->code().data();
    return number_ == Number::missingParameter ? "The command lacks an argument it needs, or an argument is out of range."
                                               : "Tavlo has not finished starting; try again in a moment.";
}

} // namespace tavlo
