// The closed set of problems the user can be shown, and the classification of every error into one.
//
// Every layer keeps its own error type; before a failure reaches a model, a status line, a banner
// or an automation reply it becomes one UserFacingIssue. The interface picks its text by the code;
// the detail is a short, untranslated word naming the cause more precisely ("tagNameTaken"), or a
// transform's own message. Two issues are equal when their codes and details are (an absent detail
// differs from an empty one).
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct UserFacingIssue {
    enum class Code {
        accessibilityMissing, // posting the paste keystroke is not allowed (on X11: no XTEST)
        pasteboardAccessDenied, // set by whoever detects it; no classification yields it
        secureInput, // secure keyboard entry is on, no keystroke can be posted
        clipUnavailable, // the clip, a representation of it or its payload is gone
        fileMissing, // a file the clip refers to was moved or deleted
        storageFull, // the disk is out of space
        databaseDamaged, // a stored record or the library file cannot be read
        transformFailed, // a text transform or a snippet template cannot be applied
        unknown, // anything else; the detail names the cause
        authenticationFailed, // set by the application lock
        sealedContentUnavailable, // a sensitive clip's sealed content cannot be opened
        awaitingUserAct, // a panel a program opened holds its sensitive clips back until the user acts in it
    };

    Code code;
    std::optional<std::string> detail;

    // The issue of any error; never fails and has no side effects, on any thread. An error the
    // program has no rule for is `unknown` with the name of its type, without namespace.
    static UserFacingIssue classify(std::exception_ptr error);

    bool operator==(const UserFacingIssue&) const = default;
};

// Called in the handler of one of several failures of one operation: keeps the issue of the first,
// which is the one shown.
void keepFirstIssue(std::optional<UserFacingIssue>& first);

// The raw value of each code is its case name, exactly (letter case counts).
template <> struct RawValues<UserFacingIssue::Code> {
    static constexpr std::array<std::string_view, 12> texts{
        "accessibilityMissing",
        "pasteboardAccessDenied",
        "secureInput",
        "clipUnavailable",
        "fileMissing",
        "storageFull",
        "databaseDamaged",
        "transformFailed",
        "unknown",
        "authenticationFailed",
        "sealedContentUnavailable",
        "awaitingUserAct",
    };
};

} // namespace tavlo
