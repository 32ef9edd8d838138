// How automation failures reach callers on the session bus.
//
// An AutomationError becomes "com.pemtar.Tavlo.Error." and its case (NotFound … Failed). Its
// message is the code string ("automation.not_found") where scripts read it, or the message in
// the user's language where a person is shown it. A script command that could not be built is
// "InvalidArgs" of the bus; one refused before launch has finished is the bus's "Failed".
#pragma once

#include "Platform/Desktop/DBusError.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ScriptError.h"

#include <exception>
#include <string>
#include <string_view>

namespace tavlo {

class AutomationBusError {
public:
    static constexpr std::string_view namePrefix = "com.pemtar.Tavlo.Error.";
    static constexpr std::string_view invalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
    static constexpr std::string_view failed = "org.freedesktop.DBus.Error.Failed";

    enum class Message {
        code, // the error's code string, which scripts compare
        localized, // the error's message in the user's language
    };

    // "com.pemtar.Tavlo.Error.NotFound" and so on.
    static std::string name(const AutomationError& error);
    static DBusError of(const AutomationError& error, Message message);
    static DBusError of(const ScriptError& error);
    // Whatever a failure was: bus errors pass unchanged, script and automation errors as above,
    // anything else as AutomationError::failed.
    static DBusError of(std::exception_ptr failure, Message message);
    // Arguments the caller got wrong; `what` says which and how.
    static DBusError invalidArguments(const std::string& what);
};

} // namespace tavlo
