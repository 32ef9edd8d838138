#include "TavloSettingsUI/SliderScales.h"

#include "Platform/Concurrency/Duration.h"

#include <algorithm>
#include <cmath>

namespace tavlo::settingsui {

namespace {

constexpr double bytesPerMegabyte = 1'000'000;
constexpr double largestMegabytes = 500;

} // namespace

std::int64_t maxClipSizeBytes(double position)
{
    // A slider reports what its owner gives it; a NaN or an infinity must not reach the integer
    // conversion, where it would be undefined.
    if (!std::isfinite(position) || position <= 0)
        return static_cast<std::int64_t>(bytesPerMegabyte);
    const double capped = std::min(position, 1.0);
    const double megabytes = std::exp(capped * std::log(largestMegabytes) + std::log(bytesPerMegabyte)) / bytesPerMegabyte;
    return static_cast<std::int64_t>(std::clamp(std::round(megabytes), 1.0, largestMegabytes) * bytesPerMegabyte);
}

Duration pasteDelayDuration(double milliseconds)
{
    constexpr double shortest = 50;
    constexpr double longest = 500;
    if (!std::isfinite(milliseconds))
        return Duration::milliseconds(static_cast<std::int64_t>(shortest));
    const double stepped = std::clamp(std::round(milliseconds / 10) * 10, shortest, longest);
    return Duration::milliseconds(static_cast<std::int64_t>(stepped));
}

} // namespace tavlo::settingsui
