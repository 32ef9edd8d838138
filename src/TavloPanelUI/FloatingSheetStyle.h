// The shape of a sheet floating over the shelf, handed to the sheet's surface through the
// environment: where the notch points (its centre from the sheet's leading edge; none draws no
// notch), whether the band and notch sit on the bottom edge pointing down (shelf docked at the
// bottom) or on the top edge pointing up, and whether the sheet keeps the band as padding and
// draws its notch. Only the floating sheet area writes it; everywhere else it is none.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <optional>

namespace tavlo {

struct FloatingSheetStyle {
    std::optional<double> notchX;
    bool notchAtBottom = false;
    bool reservesNotch = false;

    bool operator==(const FloatingSheetStyle&) const = default;
};

inline const ui::EnvironmentKey<std::optional<FloatingSheetStyle>> floatingSheetStyle{"floatingSheetStyle", std::nullopt};

} // namespace tavlo
