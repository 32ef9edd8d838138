// The main screen: the one showing most of the application's key window, else the first screen;
// nothing when there are no screens.
#pragma once

#include "TavloWindowing/PanelScreenEnvironment.h"

#include <optional>

namespace tavlo {

std::optional<ScreenGeometry> mainScreen(PanelScreenEnvironment& environment);

} // namespace tavlo
