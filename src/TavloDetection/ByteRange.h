// A half-open range of byte offsets into a text's UTF-8 bytes, as the byte-level detectors report
// what they find: `lower` is the first byte, `upper` just after the last.
#pragma once

#include <cstddef>

namespace tavlo {

struct ByteRange {
    std::size_t lower;
    std::size_t upper;

    std::size_t length() const { return upper - lower; }
    bool isEmpty() const { return upper <= lower; }

    // Two non-empty ranges overlap when each starts before the other ends; an empty range
    // overlaps nothing.
    bool overlaps(const ByteRange& other) const { return !isEmpty() && !other.isEmpty() && lower < other.upper && other.lower < upper; }

    bool operator==(const ByteRange&) const = default;
};

} // namespace tavlo
