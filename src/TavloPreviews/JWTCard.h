// The card of a JSON Web Token, by what its claims say: "alg", "sub" and "exp" (the expiry's UTC
// day) as JSON-like lines, always left to right, and under them the expiry capsule. A clip whose
// analysis holds no decoded claims shows the code card instead. The issuer is never shown.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavlo {

struct JWTCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    // The calendar day of `date` in UTC, "2026-12-17".
    static std::string expiryDateText(Timestamp date);
    // The label and value of each claim line, in order: alg, sub, exp; absent claims left out.
    static std::vector<std::pair<std::string, std::string>> claimRows(const JWTClaims& claims);

    ui::View body(ui::Context& context) const;

    bool operator==(const JWTCard&) const = default;
};

} // namespace tavlo
