// A move of the keyboard focus in the panel's result list; moves are clamped, never wrap.
#pragma once

#include <cstdint>

namespace tavlo {

struct FocusMove {
    enum class Case { by, next, previous, first, last };

    Case moveCase;
    std::int64_t rows = 0; // only for `by`, signed

    static FocusMove by(std::int64_t rows) { return {Case::by, rows}; }
    static FocusMove next() { return {Case::next}; }
    static FocusMove previous() { return {Case::previous}; }
    static FocusMove first() { return {Case::first}; }
    static FocusMove last() { return {Case::last}; }

    bool operator==(const FocusMove&) const = default;
};

} // namespace tavlo
