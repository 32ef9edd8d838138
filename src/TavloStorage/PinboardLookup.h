// What a search finds when it reads a pinboard for a filter, a rule or a scope.
#pragma once

#include "TavloDomain/SmartRule.h"

#include <cstdint>
#include <variant>

namespace tavlo {

struct PinboardLookup {
    struct NotFound { }; // no live pinboard has the identifier
    struct Manual {
        std::int64_t rowID; // pinboard.id, which pinboard_clip refers to
    };
    struct Smart {
        SmartRule rule;
    };

    std::variant<NotFound, Manual, Smart> value;
};

} // namespace tavlo
