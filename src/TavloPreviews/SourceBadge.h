// The small badge of a list row that says where a clip came from, first match wins: the device for
// a copy made on another device ("ipad" when its name holds "ipad", else "macbook" when it holds
// "mac", else "iphone", ignoring case), else the source application's icon at twice the badge's
// size in whole pixels (10.75 points ask for 21), else the unknown-source badge.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <string_view>

namespace tavlo {

struct SourceBadge {
    ClipDescriptor descriptor;
    double size = 0;

    static std::string_view deviceSymbol(std::string_view remoteDevice);

    ui::View body(ui::Context& context) const;

    bool operator==(const SourceBadge&) const = default;
};

} // namespace tavlo
