// A picture's size in pixels, as the media facts report it.
#pragma once

namespace tavlo {

struct PixelSize {
    double width;
    double height;

    bool operator==(const PixelSize&) const = default;
};

} // namespace tavlo
