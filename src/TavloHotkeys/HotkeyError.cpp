#include "TavloHotkeys/HotkeyError.h"

namespace tavlo {

namespace {

std::string describe(HotkeyError::Code code, std::int32_t status)
{
    switch (code) {
    case HotkeyError::Code::registrationFailed:
        return "The desktop refused the shortcut (status " + std::to_string(status) + ")";
    case HotkeyError::Code::alreadyRegisteredInTavlo:
        return "The shortcut is already in use; choose another combination";
    case HotkeyError::Code::systemReserved:
        return "The system reserves this shortcut; choose another combination";
    case HotkeyError::Code::heldByAnotherProgram:
        return "Another program holds this shortcut; choose another combination";
    }
    return {};
}

} // namespace

HotkeyError::HotkeyError(Code code, std::int32_t status) : code_(code), status_(status), description_(describe(code, status))
{
}

std::string_view HotkeyError::caseName() const
{
    switch (code_) {
    case Code::registrationFailed:
        return "registrationFailed";
    case Code::alreadyRegisteredInTavlo:
        return "alreadyRegisteredInTavlo";
    case Code::systemReserved:
        return "systemReserved";
    case Code::heldByAnotherProgram:
        return "heldByAnotherProgram";
    }
    return {};
}

} // namespace tavlo
