/*
 * Turns failures into bus errors, with the exception_ptr overload as the general entry: it
 * rethrows what it is given and sorts it by type. Script errors that carry an automation error,
 * and failures of unknown type, end in the AutomationError overload, which pairs the name for the
 * case with a message in the chosen style.
 */
#include "TavloAutomation/AutomationBusError.h"

#include "TavloAutomation/AutomationTexts.h"

namespace tavlo {

std::string AutomationBusError::name(const AutomationError& error)
{
    using Case = AutomationError::Case;
    const auto caseName = [](Case errorCase) -> std::string_view {
        switch (errorCase) {
        case Case::notFound:
            return "NotFound";
        case Case::sensitiveClip:
            return "SensitiveClip";
        case Case::noText:
            return "NoText";
        case Case::invalidArgument:
            return "InvalidArgument";
        case Case::permissionRequired:
            return "PermissionRequired";
        case Case::disabled:
            return "Disabled";
        case Case::locked:
            return "Locked";
        case Case::failed:
            return "Failed";
        case Case::storageFull:
            return "StorageFull";
        case Case::libraryNeedsRepair:
            return "LibraryNeedsRepair";
        case Case::libraryUnwritable:
            return "LibraryUnwritable";
        case Case::copyHeld:
            return "CopyHeld";
        }
        // The switch has no default, so compilers can warn when a new case lacks a name; a value
        // outside the enumeration ends here.
        return "Failed";
    };
    return std::string(namePrefix) + std::string(caseName(error.errorCase()));
}

DBusError AutomationBusError::of(const AutomationError& error, Message message)
{
    return DBusError(name(error), message == Message::code ? std::string(error.code()) : AutomationTexts::text(error.resourceKey()));
}

DBusError AutomationBusError::of(const ScriptError& error)
{
    // A carried automation error takes precedence over the number, and is given as its code string
    // because scripts read it.
    if (error.error())
        return of(*error.error(), Message::code);
    if (error.number() == ScriptError::Number::missingParameter)
        return invalidArguments("The command cannot be made from these arguments");
    // Reached by every number other than missingParameter when no automation error is carried.
    return DBusError(std::string(failed), "Tavlo has not finished starting; try again in a moment");
}

DBusError AutomationBusError::of(std::exception_ptr failure, Message message)
{
    // The pointer must hold an exception, since rethrowing a null one is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const DBusError& error) {
        return error;
    } catch (const ScriptError& error) {
        // The message style is not used for script errors.
        return of(error);
    } catch (...) {
        return of(AutomationError::of(std::current_exception()), message);
    }
}

DBusError AutomationBusError::invalidArguments(const std::string& what)
{
    return DBusError(std::string(invalidArgs), what);
}

} // namespace tavlo
