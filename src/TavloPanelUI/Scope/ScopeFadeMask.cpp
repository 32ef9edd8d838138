/*
 * Applies the shared edge fade with the scope bar's width at both ends.
 */
#include "TavloPanelUI/Scope/ScopeFadeMask.h"

#include "TavloPanelUI/EdgeFadeMask.h"

namespace tavlo {

ui::View ScopeFadeMask::body(ui::Context&) const
{
    return EdgeFadeMask{EdgeFadeMask::scopeBarWidth, EdgeFadeMask::scopeBarWidth};
}

} // namespace tavlo
