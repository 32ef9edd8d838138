// One change of an X selection's owner, as XFixes announces it: the window that took the
// selection (none when its owner went away) and the server time it did so.
//
// The pair names one owner: a read of an announced change accepts answers from that owner only.
#pragma once

#include <cstdint>

namespace tavlo {

struct X11SelectionChange {
    std::uint32_t owner = 0;
    std::uint32_t timestamp = 0;

    bool operator==(const X11SelectionChange&) const = default;
};

} // namespace tavlo
