// Running Qt's event loop until something a test waits for has happened, within a bound, for
// tests that drive real windows (an X server's focus, a window manager's answers).
#pragma once

#include <functional>

namespace tavlo::testing {

// Processes events until `done` holds or a minute has passed; whether it held.
bool processEventsUntil(const std::function<bool()>& done);

} // namespace tavlo::testing
