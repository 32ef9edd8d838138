// Small builders of pasteboard snapshots for the capture tests.
#pragma once

#include "TavloDomain/PasteboardSnapshot.h"
#include "TestSupport/Bytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::testing {

inline PasteboardRepresentation representation(std::string type, std::string_view data)
{
    return {std::move(type), bytes(data)};
}

inline PasteboardSnapshot snapshotOf(std::vector<PasteboardItemSnapshot> items, std::int64_t changeCount = 1)
{
    return {changeCount, std::move(items), {}};
}

} // namespace tavlo::testing
