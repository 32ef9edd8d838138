// How the clips of a pinboard, or of the pinned list, are ordered. The raw text is the case name,
// stored in the pinboard table, kept as a preference and written in JSON; menus offer the cases in
// declaration order. In every order, clips that tie come newest first.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo {

enum class PinboardSort {
    manual, // the user's own order (the pinned list: pin order, unplaced clips last)
    dateAdded, // most recently added (or pinned) first
    lastCopied, // most recently copied first
    lastPasted, // most recently pasted first; never pasted last
    mostPasted, // highest paste count first
};

template <> struct RawValues<PinboardSort> {
    static constexpr std::array<std::string_view, 5> texts{"manual", "dateAdded", "lastCopied", "lastPasted", "mostPasted"};
};

} // namespace tavlo
