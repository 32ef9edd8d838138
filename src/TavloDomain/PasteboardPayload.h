// What is written to the pasteboard, item by item in order: the payload of a paste request and of
// a queue entry, and every representation of a stored clip when the clip store is asked for them.
#pragma once

#include "TavloDomain/PasteboardItemSnapshot.h"

#include <functional>
#include <vector>

namespace tavlo {

struct PasteboardPayload {
    std::vector<PasteboardItemSnapshot> items;

    bool operator==(const PasteboardPayload&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::PasteboardPayload> {
    std::size_t operator()(const tavlo::PasteboardPayload& payload) const noexcept;
};
