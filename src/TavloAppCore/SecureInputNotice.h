// What the root model keeps while secure keyboard entry is on: the application that turned it on,
// when known, and since when. The menu-bar menu reports the problem only once it has lasted
// `window`, so entry that was on for a moment is not reported. Equal when the applications
// (bundle identifier and display name) and the times are.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloSupport/Timestamp.h"

#include <optional>

namespace tavlo {

struct SecureInputNotice {
    static constexpr Duration window = Duration::seconds(5);

    std::optional<AppIdentity> app;
    Timestamp since;

    // Whether the notice is reported at `now`: from `since` plus the window on.
    bool isReportable(Timestamp now) const { return now >= since.advancedSaturating(window); }

    // The notice after a new look at secure entry: none while it is off (or cannot be read); the
    // current notice, unchanged, while it stays on; else a new one for the front application.
    static std::optional<SecureInputNotice> observed(const std::optional<SecureInputNotice>& current, bool isActive,
                                                     const std::optional<AppIdentity>& frontmost, Timestamp now)
    {
        if (!isActive)
            return std::nullopt;
        if (current)
            return current;
        return SecureInputNotice{frontmost, now};
    }

    bool operator==(const SecureInputNotice&) const = default;
};

} // namespace tavlo
