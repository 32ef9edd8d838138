// Reading the front window of an application over accessibility, within a time limit.
//
// Neither operation fails: on refusal or time-out they return what they have.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "TavloSystem/FocusedTextGeometry.h"
#include "TavloSystem/WindowContext.h"

#include <cstdint>

namespace tavlo {

class WindowContextProviding {
public:
    virtual ~WindowContextProviding() = default;

    virtual Task<WindowContext> context(std::int32_t pid, Duration timeout) = 0;
    // Providers that cannot tell answer the empty geometry at once.
    virtual Task<FocusedTextGeometry> focusedTextGeometry(Duration /*timeout*/) { return emptyGeometry(); }
    // As the application stops: the requests still waiting are answered now with what they have
    // (their callers resume on the main loop while it still runs, not after it is gone), and every
    // later one at once with nothing.
    virtual void close() { }

private:
    static Task<FocusedTextGeometry> emptyGeometry() { co_return FocusedTextGeometry{}; }
};

} // namespace tavlo
