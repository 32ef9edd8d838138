// The caps of one pasteboard read. It has no defaults: capture fills every field from its
// settings.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <cstdint>
#include <set>
#include <string>

namespace tavlo {

struct ReadPolicy {
    std::int64_t maxBytesPerRepresentation = 0; // largest single representation read, in bytes
    std::int64_t maxBytesTotal = 0; // largest total read over all items, in bytes
    std::set<std::string> skipTypes; // pasteboard types never read
    Duration timeout; // per item, before the read gives up with what it has

    bool operator==(const ReadPolicy&) const = default;
};

} // namespace tavlo
