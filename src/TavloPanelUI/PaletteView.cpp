#include "TavloPanelUI/PaletteView.h"

#include "Platform/UI/Spacer.h"
#include "Platform/UI/Stack.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/QueryFieldView.h"

namespace tavlo {

ui::View PaletteView::body(ui::Context&) const
{
    return ui::VStack(ui::VStackLayout{.spacing = 0},
                      {ui::View(QueryFieldView{controller, false}).padding(queryInset), ui::Spacer(0)})
        .testTag("panel.palette");
}

} // namespace tavlo
