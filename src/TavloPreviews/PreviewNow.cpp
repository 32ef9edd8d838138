#include "TavloPreviews/PreviewNow.h"

#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloSupport/TimeSource.h"

#include "Platform/UI/Context.h"

namespace tavlo {

Timestamp previewNow(ui::Context& context)
{
    if (const std::optional<Timestamp>& fixed = context.environment(previews::env::clipPreviewNow))
        return *fixed;
    return SystemTimeSource().now();
}

} // namespace tavlo
