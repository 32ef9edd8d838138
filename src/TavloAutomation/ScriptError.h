// The failure of a script command: the event error number and, for failures of the work itself,
// the automation error whose code string scripts see as the error text.
#pragma once

#include "TavloAutomation/AutomationError.h"

#include <exception>
#include <optional>

namespace tavlo {

class ScriptError final : public std::exception {
public:
    enum class Number {
        failedEvent = -10000, // the work failed, or the application is not running yet
        missingParameter = -1715, // the command could not be built from its arguments
    };

    // A command that could not be built from its arguments.
    static ScriptError missingParameter() { return ScriptError(Number::missingParameter, std::nullopt); }
    // The application has not finished launching.
    static ScriptError notRunning() { return ScriptError(Number::failedEvent, std::nullopt); }
    // Work that failed: invalid arguments count as a missing parameter, the rest as a failed event.
    static ScriptError ofRequest(const AutomationError& error);
    // Work that failed, always as a failed event.
    static ScriptError ofWork(const AutomationError& error) { return ScriptError(Number::failedEvent, error); }

    Number number() const { return number_; }
    // The error whose code string is the script's error text; none for errors without text.
    const std::optional<AutomationError>& error() const { return error_; }
    const char* what() const noexcept override;

    bool operator==(const ScriptError& other) const { return number_ == other.number_ && error_ == other.error_; }

private:
    ScriptError(Number number, std::optional<AutomationError> error) : number_(number), error_(error) { }

    Number number_;
    std::optional<AutomationError> error_;
};

} // namespace tavlo
