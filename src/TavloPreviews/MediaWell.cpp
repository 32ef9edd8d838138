/*
 * Lets the content's frame grow without limit both ways, then has DetailWell::surface draw the
 * well around it.
 */
#include "TavloPreviews/MediaWell.h"

#include "TavloPreviews/DetailWell.h"

#include <limits>

namespace tavlo {

ui::View MediaWell::body(ui::Context& context, const ui::View& content) const
{
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    return DetailWell::surface(context, content.frame(ui::FrameLimits{.maxWidth = unbounded, .maxHeight = unbounded}));
}

} // namespace tavlo
