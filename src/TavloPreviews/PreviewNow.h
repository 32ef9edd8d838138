// The moment previews show relative times, countdowns and expiry against: the fixed now of static
// renderings (`clipPreviewNow`) when a host sets one, else the wall clock at this evaluation.
#pragma once

#include "TavloSupport/Timestamp.h"

namespace tavlo::ui {
class Context;
class EnvironmentValues;
} // namespace tavlo::ui

namespace tavlo {

Timestamp previewNow(ui::Context& context);
Timestamp previewNow(const ui::EnvironmentValues& environment);

} // namespace tavlo
