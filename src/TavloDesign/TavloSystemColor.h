// The desktop colours a colour token may name. This desktop offers no palette of named system
// colours, so a token that names one draws the reference colour it carries beside the name.
#pragma once

namespace tavlo {

enum class TavloSystemColor {
    red,
    orange,
    yellow,
    green,
    teal,
    blue,
    purple,
    gray,
    windowBackground,
    keyboardFocusIndicator,
};

} // namespace tavlo
