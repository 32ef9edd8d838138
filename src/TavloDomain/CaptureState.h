// What the capture engine is doing: running, paused (until a time, or until resumed, for a
// reason), or blocked because the pasteboard cannot be read. Equal when the case and every value of
// it are equal.
#pragma once

#include "TavloDomain/PasteboardAccessState.h"
#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string_view>
#include <variant>

namespace tavlo {

struct CaptureState {
    enum class PauseReason {
        user,
        incognito,
        excludedAppFrontmost, // an application excluded from capture is in front
    };

    struct Running {
        bool operator==(const Running&) const = default;
    };
    struct Paused {
        std::optional<Timestamp> until; // when the pause ends by itself; absent until resumed
        PauseReason reason;

        bool operator==(const Paused&) const = default;
    };
    // The access state that stops capture.
    struct Blocked {
        PasteboardAccessState access;

        bool operator==(const Blocked&) const = default;
    };

    std::variant<Running, Paused, Blocked> state;

    bool operator==(const CaptureState&) const = default;
};

// The reason as diagnostic texts write it: "user", "incognito" or "excludedAppFrontmost".
std::string_view caseName(CaptureState::PauseReason reason);

} // namespace tavlo
