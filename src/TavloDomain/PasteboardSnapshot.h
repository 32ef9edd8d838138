// The pasteboard as one read saw it: its change count at the time, the items in pasteboard order
// and the types it declared, as listed.
#pragma once

#include "TavloDomain/PasteboardItemSnapshot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavlo {

struct PasteboardSnapshot {
    std::int64_t changeCount = 0;
    std::vector<PasteboardItemSnapshot> items;
    std::vector<std::string> declaredTypes;

    bool operator==(const PasteboardSnapshot&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::PasteboardSnapshot> {
    std::size_t operator()(const tavlo::PasteboardSnapshot& snapshot) const noexcept;
};
