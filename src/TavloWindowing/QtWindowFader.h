// Fades through the window system's opacity (a compositor draws it; without one the window
// simply stays opaque until it is ordered out).
#pragma once

#include "TavloWindowing/WindowFader.h"

namespace tavlo {

class QtWindowFader final : public WindowFader {
public:
    void fadeOut(QWidget& window, Duration duration, std::function<void()> completion) override;
};

} // namespace tavlo
