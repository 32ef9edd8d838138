// The moment cards compare dates with: the fixed now of a static rendering when the host set one
// (`clipPreviewNow`), else the current time at this evaluation.
#pragma once

#include "TavloSupport/Timestamp.h"

namespace tavlo {

namespace ui {
class Context;
}

Timestamp previewNow(ui::Context& context);

} // namespace tavlo
