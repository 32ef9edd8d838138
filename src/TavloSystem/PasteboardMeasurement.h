// The sizes of what the pasteboard holds, without its content: per item, the type and byte count
// of each representation read, in read order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

struct RepresentationSize {
    std::string type;
    std::int64_t byteCount = 0;

    bool operator==(const RepresentationSize&) const = default;
};

struct PasteboardMeasurement {
    std::int64_t changeCount = 0;
    std::vector<std::vector<RepresentationSize>> items;

    bool operator==(const PasteboardMeasurement&) const = default;
};

} // namespace tavlo
