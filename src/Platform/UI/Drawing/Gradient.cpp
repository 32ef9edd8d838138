// Even spacing of gradient stops.
#include "Platform/UI/Drawing/Gradient.h"

namespace tavlo::ui {

std::vector<GradientStop> evenlySpaced(const std::vector<Color>& colors)
{
    std::vector<GradientStop> stops;
    for (std::size_t index = 0; index < colors.size(); ++index) {
        // Dividing by one less than the count puts the last stop at 1, so three colours get 0, 0.5
        // and 1. A lone colour gets 0, without a division by zero.
        double location = colors.size() > 1 ? static_cast<double>(index) / static_cast<double>(colors.size() - 1) : 0;
        stops.push_back({colors[index], location});
    }
    return stops;
}

} // namespace tavlo::ui
