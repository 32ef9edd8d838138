// Pointer shapes a view shows while the pointer is over it: pushed as the pointer enters, popped
// as it leaves (or as the view goes while the pointer is still on it), so a shape pushed over
// another comes off without disturbing it. The application's stack is Qt's override cursors; a
// window's tree reads the stack from the environment, where tests write a recording one.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <memory>

namespace tavlo::ui {

class CursorStack {
public:
    enum class Shape { resizeLeftRight };

    virtual ~CursorStack() = default;
    virtual void push(Shape shape) = 0;
    virtual void pop() = 0;

    // The whole application's override cursors (QGuiApplication::setOverrideCursor and
    // restoreOverrideCursor).
    static std::shared_ptr<CursorStack> application();
};

namespace env {
// None: the application's stack.
inline const EnvironmentKey<std::shared_ptr<CursorStack>> cursorStack{"cursorStack", nullptr};
} // namespace env

} // namespace tavlo::ui
