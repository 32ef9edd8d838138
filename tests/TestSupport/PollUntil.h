// Waiting for a condition that no event announces (a window's focus, a process's answer): it is
// asked again every few milliseconds until it holds or the limit passes. The pause between
// askings matters on a small machine: a loop that starts one program after another without it
// takes a whole core from the application it waits for.
#pragma once

#include <chrono>
#include <functional>

namespace tavlo::testing {

bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds interval = std::chrono::milliseconds(20));

} // namespace tavlo::testing
