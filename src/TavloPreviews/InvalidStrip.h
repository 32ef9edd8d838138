// The strip above the raw lines of a JSON clip that does not parse: a warning sign and "Invalid at
// line N", on a band 20 points high tinted with the problem colour, in the interface's direction.
#pragma once

#include "Platform/UI/View.h"

#include <cstdint>

namespace tavlo {

struct InvalidStrip {
    std::int64_t line = 0;

    static constexpr double height = 20;

    ui::View body(ui::Context& context) const;

    bool operator==(const InvalidStrip&) const = default;
};

} // namespace tavlo
