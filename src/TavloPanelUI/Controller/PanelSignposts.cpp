/*
 * Keeps the current opening interval in one optional: `beginOpen` fills it and `endOpen` empties
 * it, so a repeated `endOpen` does nothing.
 */
#include "TavloPanelUI/Controller/PanelSignposts.h"

namespace tavlo {

PanelSignposts::PanelSignposts() : signposter_(subsystem, category)
{
}

void PanelSignposts::beginOpen()
{
    if (openInterval_) {
        openInterval_->abandon();
        openInterval_.reset();
    }
    openInterval_.emplace(signposter_.beginInterval("PanelOpen"));
}

void PanelSignposts::endOpen()
{
    if (!openInterval_)
        return;
    openInterval_->end();
    openInterval_.reset();
}

} // namespace tavlo
