// The Qt application that drawing and widget tests need, made once per test program. It runs on
// the offscreen platform (ctest sets QT_QPA_PLATFORM=offscreen for these suites; a suite run by
// hand gets the same unless the variable names another platform), so no display is touched.
#pragma once

namespace tavlo::testing {

void ensureQtApplication();

} // namespace tavlo::testing
