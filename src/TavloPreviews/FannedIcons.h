// Two or three file-type icons fanned like cards in a hand: each turned about its bottom centre by
// 12 degrees a step from the middle (two lean -6 and +6, three -12, 0 and +12), the first at the
// back, in a frame 1.6 icons wide and one icon high.
#pragma once

#include "TavloDomain/FileReference.h"

#include "Platform/UI/View.h"

#include <vector>

namespace tavlo {

struct FannedIcons {
    std::vector<FileReference> files;
    double size = 56;

    // The turn of the icon at `position` among `count`, in degrees; negative turns anticlockwise.
    static double angle(std::size_t position, std::size_t count);

    ui::View body(ui::Context& context) const;

    bool operator==(const FannedIcons&) const = default;
};

} // namespace tavlo
