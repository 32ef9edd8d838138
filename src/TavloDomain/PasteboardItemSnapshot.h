// One pasteboard item: its representations in the order they were read (or are to be written).
#pragma once

#include "TavloDomain/PasteboardRepresentation.h"

#include <functional>
#include <vector>

namespace tavlo {

struct PasteboardItemSnapshot {
    std::vector<PasteboardRepresentation> representations;

    bool operator==(const PasteboardItemSnapshot&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::PasteboardItemSnapshot> {
    std::size_t operator()(const tavlo::PasteboardItemSnapshot& item) const noexcept;
};
