// Which kinds of content the system detects on the pasteboard without the content being read.
//
// All five false is also what an empty pasteboard, a failed detection, or a desktop without
// pattern detection (X11) gives.
#pragma once

namespace tavlo {

struct DetectedPatterns {
    bool link = false;
    bool email = false;
    bool phone = false;
    bool address = false;
    bool number = false;

    bool operator==(const DetectedPatterns&) const = default;
};

} // namespace tavlo
