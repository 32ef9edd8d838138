/*
 * Hands the clips on screen to the controller, both when the list reports new rows and when the
 * panel turns visible.
 */
#include "TavloPanelUI/VisibleClipsReport.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Palette/PaletteList.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {

void VisibleClipsReport::rowsShown(const std::vector<std::string>& rowIDs)
{
    shown_ = PaletteList::visibleClipIDs(rowIDs);
    repeat();
}

void VisibleClipsReport::repeat() const
{
    // Once hiding has emptied the controller's list, the kept clips differ from it and are set; an
    // equal list is left alone.
    if (controller_->visibleClipIDs.get() != shown_)
        controller_->visibleClipIDs.set(shown_);
}

// The callback shares ownership of the report, which so lives as long as the callback.
ui::View VisibleClipsReport::repeatedOnAppearing(ui::View list, const std::shared_ptr<VisibleClipsReport>& report)
{
    const PanelModel::Phase phase = report->controller_->app->panel->phase.get();
    return list.onChange(phase, [report](const PanelModel::Phase&, const PanelModel::Phase& now) {
        if (now == PanelModel::Phase::visible)
            report->repeat();
    });
}

} // namespace tavlo
