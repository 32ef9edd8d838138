// Fades a window's opacity to zero over a duration, then reports the end. The presenter fades the
// panel out through one; tests pass a fake so a fade ends exactly when they say.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <functional>

class QWidget;

namespace tavlo {

class WindowFader {
public:
    virtual ~WindowFader() = default;

    // `completion` runs on the main thread once the fade has run its course; it is not called
    // when the window goes first.
    virtual void fadeOut(QWidget& window, Duration duration, std::function<void()> completion) = 0;
};

} // namespace tavlo
