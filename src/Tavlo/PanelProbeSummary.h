// The arithmetic of the panel probe: the wait before its first opening, read from
// TAVLO_PANEL_PROBE_DELAY, and the summary of the opening durations it writes to "panel-probe.txt".
//
// The summary's first line gives the count, the median (the upper middle value for an even count),
// the 95th percentile (the ⌈0.95 n⌉-th smallest), the largest and the first value, with two
// decimals; the second lists every value in the order of opening with one decimal. Numbers always
// use a point.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::PanelProbeSummary {

// The variable's text as seconds when the whole text is a finite number that is not negative,
// else one second (also when the variable is unset).
Duration delay(std::optional<std::string_view> variable);

// The first line ("panel first frame over ..."); none without durations.
std::optional<std::string> summary(const std::vector<double>& durations);
// The file's text: the summary, then "in order (ms): " with every value; none without durations.
std::optional<std::string> fileText(const std::vector<double>& durations);

} // namespace tavlo::PanelProbeSummary
