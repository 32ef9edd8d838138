// Where a paste goes: the application in front, a running application that must come forward
// first, or nowhere.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/RunningAppHandle.h"

#include <optional>
#include <string>
#include <variant>

namespace tavlo {

struct PasteTarget {
    // Taken to be in front already; its identity may be unknown.
    struct Frontmost {
        std::optional<AppIdentity> identity;
        bool operator==(const Frontmost&) const = default;
    };
    // Running but not in front: activated before the paste.
    struct NeedsActivation {
        RunningAppHandle handle;
        bool operator==(const NeedsActivation&) const = default;
    };
    // No application to paste into.
    struct Unavailable {
        bool operator==(const Unavailable&) const = default;
    };

    std::variant<Frontmost, NeedsActivation, Unavailable> target;

    // The application pasted into, when known.
    std::optional<AppIdentity> identity() const;
    // Its bundle identifier, when known.
    std::optional<std::string> bundleID() const;

    // The target of a request for `requested`. A requested application counts as in front when
    // the front application has its bundle identifier (exactly; display names play no part), else
    // as needing activation when it is the last application in front that is not this program and
    // still runs. Without a requested application the paste goes into whatever is in front, with
    // that application's identity, or without one when only some earlier application is known.
    static Task<PasteTarget> resolve(FrontmostAppTracking& frontmost, std::optional<AppIdentity> requested);

    bool operator==(const PasteTarget&) const = default;
};

} // namespace tavlo
