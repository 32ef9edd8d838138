#include "TavloPanelUI/PaletteView.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/Stack.h"
#include "TavloPanelUI/OverlayLayer.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/QueryFieldView.h"
#include "TavloPanelUI/ScopeBar.h"
#include "TavloPanelUI/SuggestionStrip.h"

namespace tavlo {

ui::View PaletteView::body(ui::Context& context) const
{
    context.observe(controller->hintsVisible);
    return ui::VStack(ui::VStackLayout{.spacing = 0},
                      {ui::View(QueryFieldView{controller, false}).padding(queryInset), ui::View(QueryRowExtras{controller, false}),
                       ui::View(ScopeBar{controller, PanelLayout::palette, controller->hintsVisible.get()}), ui::Spacer(0)})
        .overlay(ui::View(OverlayLayer{controller, false})
                     .padding(ui::EdgeInsets{.top = OverlayLayer::paletteTopInset, .bottom = OverlayLayer::paletteBottomInset}))
        .testTag("panel.palette");
}

} // namespace tavlo
