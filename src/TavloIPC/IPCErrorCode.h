// The code strings of the command-line channel's error answers.
//
// The twelve "automation." codes are those of the automation errors, case for case (the automation
// module's tests hold them to it); this module knows them only as strings. The two "ipc." codes are
// the transport's own and always travel with the fixed English messages below. A code is free text
// on the wire: fromRawValue<IPCErrorCode> gives no case for a string it does not know, letter case
// included.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class IPCErrorCode {
    notFound,
    sensitiveClip,
    noText,
    invalidArgument,
    permissionRequired,
    disabled,
    locked,
    failed,
    storageFull,
    libraryNeedsRepair,
    libraryUnwritable,
    copyHeld,
    malformedRequest,
    responseTooLarge,
};

template <> struct RawValues<IPCErrorCode> {
    static constexpr std::array<std::string_view, 14> texts{
        "automation.not_found",
        "automation.sensitive_clip",
        "automation.no_text",
        "automation.invalid_argument",
        "automation.permission_required",
        "automation.disabled",
        "automation.locked",
        "automation.failed",
        "automation.storage_full",
        "automation.library_needs_repair",
        "automation.library_unwritable",
        "automation.copy_held",
        "ipc.malformed_request",
        "ipc.response_too_large",
    };
};

namespace IPCErrorMessage {
inline constexpr std::string_view malformedRequest = "The request was not understood. Check that the tavlo tool matches the app version.";
inline constexpr std::string_view responseTooLarge = "The response is too large to send.";
// What the server answers when the request handler itself throws: the message of the automation
// error "failed".
inline constexpr std::string_view failed = "Tavlo could not complete the request.";
} // namespace IPCErrorMessage

} // namespace tavlo
