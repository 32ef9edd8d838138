/*
 * Finds the two neighbouring values around the elapsed time and blends them linearly.
 */
#include "Platform/UI/Animation/Keyframes.h"

#include <algorithm>
#include <cmath>

namespace tavlo::ui {

double Keyframes::value(double elapsed) const
{
    if (values.empty())
        return 0;
    if (values.size() == 1 || duration <= 0 || elapsed >= duration)
        return values.back();
    if (elapsed <= 0)
        return values.front();
    // With 0, −4, 4 over 0.3 s, an elapsed 0.225 gives position 1.5: segment 1, fraction 0.5,
    // value 0.
    double position = elapsed / duration * static_cast<double>(values.size() - 1);
    auto segment = std::min(static_cast<std::size_t>(position), values.size() - 2);
    double fraction = position - static_cast<double>(segment);
    return values[segment] + (values[segment + 1] - values[segment]) * fraction;
}

} // namespace tavlo::ui
