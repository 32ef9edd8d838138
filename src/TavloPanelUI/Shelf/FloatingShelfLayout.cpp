/*
 * Stacks the shelf and the sheet area around one shared FloatingWindowShape. The body gives it the
 * window, the shelf's geometry callback gives it the shelf's frame, the area receives the same
 * object, and disappearing releases it.
 */
#include "TavloPanelUI/Shelf/FloatingShelfLayout.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloPanelUI/FloatingSheetArea.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Shelf/FloatingWindowShape.h"

namespace tavlo {

ui::View FloatingShelfLayout::body(ui::Context& context) const
{
    context.observe(controller->dockedEdge);
    context.observe(controller->shelfSheetHeight);
    // The new object is only the initial value; the one kept in state is used, so recorded frames
    // survive later evaluations.
    const std::shared_ptr<FloatingWindowShape> shape = *context.state(std::make_shared<FloatingWindowShape>());
    shape->setWindow(context.environment(ui::env::windowPlacement));
    const double shelfHeight = controller->shelfSheetHeight.get();
    // A height of 0 means the controller has not sized the shelf yet, so it takes its own height.
    ui::View sized = (shelfHeight > 0 ? shelf.frame(ui::FixedFrame{.height = shelfHeight}) : shelf.fixedSize(false, true))
                         .onGeometry(coordinateSpace, [shape](ui::Rect frame) { shape->shelfLaidOut(frame); });
    const ui::View area = ui::View(FloatingSheetArea{controller, shape})
                              .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity});
    std::vector<ui::View> stacked =
        controller->dockedEdge.get() == DockedEdge::top ? std::vector<ui::View>{sized, area} : std::vector<ui::View>{area, sized};
    return ui::VStack(ui::VStackLayout{.spacing = 0}, std::move(stacked))
        .coordinateSpace(coordinateSpace)
        .onDisappear([shape] { shape->release(); })
        .testTag("floatingShelf");
}

} // namespace tavlo
