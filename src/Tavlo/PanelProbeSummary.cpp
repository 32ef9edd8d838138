/*
 * Turns the probe's environment text into a wait and its list of opening times into a report.
 * fileText() builds on summary(), so both give nothing for an empty list.
 */
#include "Tavlo/PanelProbeSummary.h"

#include "Platform/Text/CLocaleNumber.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace tavlo::PanelProbeSummary {

namespace {

// Fixed-point with a point whatever locale the process runs in (Qt sets the user's).
std::string fixed(double value, int decimals)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, written.ptr);
}

} // namespace

Duration delay(std::optional<std::string_view> variable)
{
    if (variable) {
        const std::optional<double> seconds = strictCLocaleDouble(*variable);
        if (seconds && std::isfinite(*seconds) && *seconds >= 0)
            return Duration::secondsDouble(*seconds);
    }
    return Duration::seconds(1);
}

std::optional<std::string> summary(const std::vector<double>& durations)
{
    const std::size_t count = durations.size();
    // An empty list must stop here: the index arithmetic below would wrap around, and there would
    // be no element to read.
    if (count == 0)
        return std::nullopt;
    // Sorts a copy, because durations.front() below must still be the first opening.
    std::vector<double> sorted = durations;
    std::sort(sorted.begin(), sorted.end());
    // Turns a rank counted from 1 into an index. For 30 values, 0.95 * 30 = 28.5 rounds up to 29,
    // giving index 28, while the median is at index 15.
    const auto percentileIndex = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(count))) - 1;
    const double median = sorted[count / 2];
    const double p95 = sorted[std::min(percentileIndex, count - 1)];
    return "panel first frame over " + std::to_string(count) + " opens: median " + fixed(median, 2) + " ms, p95 " + fixed(p95, 2)
        + " ms, max " + fixed(sorted.back(), 2) + " ms, first " + fixed(durations.front(), 2) + " ms";
}

std::optional<std::string> fileText(const std::vector<double>& durations)
{
    std::optional<std::string> text = summary(durations);
    if (!text)
        return std::nullopt;
    *text += "\nin order (ms):";
    // Values 12.34 and 8 give "in order (ms): 12.3 8.0".
    for (const double duration : durations)
        *text += " " + fixed(duration, 1);
    *text += "\n";
    return text;
}

} // namespace tavlo::PanelProbeSummary
