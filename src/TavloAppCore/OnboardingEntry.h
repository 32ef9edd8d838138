// Why onboarding is shown: to repair one missing permission, on the first run, or because the user
// asked to run it again; and which repairs a permission status calls for.
#pragma once

#include "TavloDomain/PasteRequest.h"
#include "TavloDomain/PermissionStatus.h"

#include <variant>
#include <vector>

namespace tavlo {

struct PermissionRepair {
    struct PasteboardAccess {
        PasteboardAccessState state;
        bool operator==(const PasteboardAccess&) const = default;
    };
    struct Accessibility {
        bool operator==(const Accessibility&) const = default;
    };
    std::variant<PasteboardAccess, Accessibility> repair;
    bool operator==(const PermissionRepair&) const = default;

    // In order: pasteboard access when the desktop asks or refuses, then the accessibility grant
    // when pastes are sent directly and it is missing. The post-events flag plays no part.
    static std::vector<PermissionRepair> needed(const PermissionStatus& status, PasteRequest::Mode pasteMode);
};

struct OnboardingEntry {
    struct Repair {
        PermissionRepair repair;
        bool operator==(const Repair&) const = default;
    };
    struct FirstRun {
        bool operator==(const FirstRun&) const = default;
    };
    struct RunAgain {
        bool operator==(const RunAgain&) const = default;
    };
    std::variant<Repair, FirstRun, RunAgain> reason;
    bool operator==(const OnboardingEntry&) const = default;
};

} // namespace tavlo
