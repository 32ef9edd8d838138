// Reading the foreground from the environment.
#include "Platform/UI/ForegroundPaint.h"

#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo::ui {

Paint foregroundPaint(const EnvironmentValues& environment, Rect bounds)
{
    if (const auto& style = environment[env::foregroundStyle])
        return style->resolve(environment, bounds);
    return primaryLabelColor(environment[env::colorScheme]);
}

} // namespace tavlo::ui
