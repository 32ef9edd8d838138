// The capsule under a token's claims, 18 points high: "Expired" with a warning sign on the problem
// tint once the expiry has passed, else "Expires" and how far ahead on the strong well. Follows
// the locale's direction.
#pragma once

#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct ExpiryCapsule {
    bool isExpired = false;
    std::string relative;

    static constexpr double height = 18;

    ui::View body(ui::Context& context) const;

    bool operator==(const ExpiryCapsule&) const = default;
};

} // namespace tavlo
