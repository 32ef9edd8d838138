/*
 * Reads the host's fixed moment from a context or an environment, falling back to the system
 * clock; without a fixed moment, two calls can give different instants.
 */
#include "TavloPreviews/PreviewNow.h"

#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloSupport/TimeSource.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentValues.h"

namespace tavlo {

Timestamp previewNow(ui::Context& context)
{
    return context.environment(previews::env::clipPreviewNow).value_or(SystemTimeSource().now());
}

Timestamp previewNow(const ui::EnvironmentValues& environment)
{
    return environment[previews::env::clipPreviewNow].value_or(SystemTimeSource().now());
}

} // namespace tavlo
