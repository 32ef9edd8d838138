// What the root model keeps while secure keyboard entry is on: the application that turned it on,
// when known, and since when. The menu-bar menu offers the problem only within `window` of `since`.
// Equal when the applications (bundle identifier and display name) and the times are.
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

    // Whether the notice is still offered at `now`: before `since` plus the window.
    bool isOffered(Timestamp now) const { return now < since.advancedSaturating(window); }

    bool operator==(const SecureInputNotice&) const = default;
};

} // namespace tavlo
