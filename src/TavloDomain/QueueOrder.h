// The order in which the paste queue hands out its entries. The raw text is the case name and the
// JSON form.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo {

enum class QueueOrder {
    fifo, // pasted in the order in which they were added
    lifo, // the newest entry first
};

template <> struct RawValues<QueueOrder> {
    static constexpr std::array<std::string_view, 2> texts{"fifo", "lifo"};
};

} // namespace tavlo
