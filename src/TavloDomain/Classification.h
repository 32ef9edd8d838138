// What the classifier answers for one copy: its kind, every facet found in the classifier's order,
// its sensitivity, the secret found, and how long after capture the clip is to expire (set for
// one-time codes; absent asks for no expiry). It stays in memory and has no JSON form.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/Facet.h"
#include "TavloDomain/SecretDescription.h"
#include "TavloDomain/Sensitivity.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavlo {

struct Classification {
    ContentKind kind;
    std::vector<Facet> facets;
    Sensitivity sensitivity;
    std::optional<SecretDescription> secret;
    std::optional<Duration> expiresAfter;

    bool operator==(const Classification&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::Classification> {
    std::size_t operator()(const tavlo::Classification& classification) const noexcept;
};
