/*
 * Stacks the query row, the scope bar and the status rows from the top down, with a spacer last
 * that takes up the remaining height.
 */
#include "TavloPanelUI/PaletteView.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/Stack.h"
#include "TavloPanelUI/PaletteStatusRows.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/QueryFieldView.h"
#include "TavloPanelUI/ScopeBar.h"
#include "TavloPanelUI/StatusCluster.h"

namespace tavlo {

ui::View PaletteView::body(ui::Context& context) const
{
    // The scope bar receives this flag as a plain value, so it is observed here; otherwise a
    // change would not rebuild the bar with the new value.
    context.observe(controller->hintsVisible);
    return ui::VStack(ui::VStackLayout{.spacing = 0},
                      {ui::HStack(ui::HStackLayout{.spacing = queryRowSpacing}, {ui::View(QueryFieldView{controller, false}), ui::View(StatusCluster{controller, false})})
                           .padding(queryInset),
                       ui::View(ScopeBar{controller, PanelLayout::palette, controller->hintsVisible.get()}),
                       ui::View(PaletteStatusRows{controller}), ui::Spacer(0)})
        .testTag("panel.palette");
}

} // namespace tavlo
