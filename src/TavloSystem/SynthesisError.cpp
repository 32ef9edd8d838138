/*
 * Maps the error's code to two fixed texts, a short name and a readable sentence; both are string
 * literals, so they stay valid after the error object is gone.
 */
#include "TavloSystem/SynthesisError.h"

namespace tavlo {

std::string_view SynthesisError::caseName() const
{
    switch (code_) {
    case Code::notTrusted:
        return "notTrusted";
    case Code::secureInputActive:
        return "secureInputActive";
    case Code::eventCreationFailed:
        return "eventCreationFailed";
    }
    // Reached with a code outside the enumeration, such as a cast integer.
    return "eventCreationFailed";
}

const char* SynthesisError::what() const noexcept
{
    switch (code_) {
    case Code::notTrusted:
        return "Tavlo may not post keyboard events; check that the X server offers the XTEST extension.";
    case Code::secureInputActive:
        return "Tavlo cannot type while secure keyboard entry is on.";
    case Code::eventCreationFailed:
        return "The keyboard event could not be made; the key may not exist on this keyboard.";
    }
    return "The keyboard event could not be made.";
}

} // namespace tavlo
