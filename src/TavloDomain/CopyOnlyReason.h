// Why a paste request ended with the content on the pasteboard but no paste keystroke sent.
#pragma once

#include <string_view>

namespace tavlo {

enum class CopyOnlyReason {
    userPreference, // the user's setting asks for copying without pasting
    accessibilityNotGranted, // posting key events needs the Accessibility permission
    secureInputActive, // a synthesised keystroke would not arrive
    targetUnavailable, // no application to paste into
    explicitCopy, // the request itself asked for a copy only
};

// The case name: the text under which a reason appears in the log.
constexpr std::string_view caseName(CopyOnlyReason reason)
{
    switch (reason) {
    case CopyOnlyReason::userPreference:
        return "userPreference";
    case CopyOnlyReason::accessibilityNotGranted:
        return "accessibilityNotGranted";
    case CopyOnlyReason::secureInputActive:
        return "secureInputActive";
    case CopyOnlyReason::targetUnavailable:
        return "targetUnavailable";
    case CopyOnlyReason::explicitCopy:
        return "explicitCopy";
    }
    return {};
}

} // namespace tavlo
