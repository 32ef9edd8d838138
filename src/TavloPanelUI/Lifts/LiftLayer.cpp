#include "TavloPanelUI/Lifts/LiftLayer.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/ExitCommand.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Lifts/EditLiftBody.h"
#include "TavloPanelUI/Lifts/InfoLiftBody.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftFooter.h"
#include "TavloPanelUI/Lifts/LiftIntentHandler.h"
#include "TavloPanelUI/Lifts/LiftHeader.h"
#include "TavloPanelUI/Lifts/FillInLift.h"
#include "TavloPanelUI/Lifts/LiftSurface.h"
#include "TavloPanelUI/Lifts/MergeLiftBody.h"
#include "TavloPanelUI/Lifts/PreviewLiftBody.h"
#include "TavloPanelUI/Lifts/SplitLiftBody.h"
#include "TavloPanelUI/Lifts/TransformLiftBody.h"
#include "TavloPanelUI/Preview/LargeClipWell.h"
#include "TavloPanelUI/ShapeChipRow.h"

namespace tavlo {
namespace {

ui::View hairline()
{
    return ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.height = 1}).testTag("lift.hairline");
}

// A Lift is a section of the focus chain of its own, and leaving it closes it.
ui::View asSection(ui::View lift, const std::shared_ptr<PanelController>& controller)
{
    const std::weak_ptr<LiftController> lifts = sharedLifts(controller);
    return lift.focusSection().modifier(ui::OnExitCommand{[lifts] {
        if (const std::shared_ptr<LiftController> alive = lifts.lock())
            alive->closeLift();
    }});
}

ui::View liftBody(const std::shared_ptr<PanelController>& controller, const PanelLift& lift)
{
    switch (lift.liftCase) {
    case PanelLift::Case::transform:
        return TransformLiftBody{sharedLifts(controller), std::get<std::vector<ClipID>>(lift.payload)};
    case PanelLift::Case::merge:
        return MergeLiftBody{sharedLifts(controller), controller->previewCache};
    case PanelLift::Case::split:
        return SplitLiftBody{sharedLifts(controller)};
    case PanelLift::Case::info:
        return ui::View(InfoLiftBody{sharedLifts(controller), controller->previewCache, std::get<ClipID>(lift.payload)})
            .id(ui::ViewID(std::get<ClipID>(lift.payload).uuid().uuidString()));
    case PanelLift::Case::edit:
        return EditLiftBody{sharedLifts(controller)};
    case PanelLift::Case::preview: {
        const ClipID clip = std::get<ClipID>(lift.payload);
        return ui::View(PreviewLiftBody{sharedLifts(controller), clip, LargeClipWell{controller, clip}})
            .id(ui::ViewID(clip.uuid().uuidString()));
    }
    case PanelLift::Case::fillIn:
        break;
    }
    return ui::View();
}

} // namespace

ui::View LiftLayer::body(ui::Context& context) const
{
    // The Fill In form brings its own header and footer.
    if (lift.liftCase == PanelLift::Case::fillIn) {
        const SnippetID snippet = std::get<SnippetID>(lift.payload);
        return asSection(
            LiftSurface{isShelf, ui::View(FillInLift{sharedLifts(controller), snippet}).id(ui::ViewID(snippet.uuid().uuidString())), ""},
            controller);
    }
    // Only a Transform Lift's title reads the Lift state; the Edit Lift changes it at every
    // keystroke, which must not evaluate the whole Lift anew.
    if (lift.liftCase == PanelLift::Case::transform)
        context.observe(controller->lifts().state);
    return asSection(
        LiftSurface{isShelf,
                    ui::VStack(ui::VStackLayout{.spacing = 0},
                               {ui::View(LiftHeader{sharedLifts(controller), controller->previewCache, lift,
                                                    lift.liftCase == PanelLift::Case::preview ? ui::View(ShapeChipRow{controller, false})
                                                                                              : ui::View()})
                                    .frame(ui::FixedFrame{.height = headerHeight})
                                    .testTag("lift.header"),
                                hairline(),
                                liftBody(controller, lift)
                                    .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
                                    .testTag("lift.body"),
                                hairline(),
                                ui::View(LiftFooter{sharedLifts(controller), lift})
                                    .frame(ui::FixedFrame{.height = isShelf ? shelfFooterHeight : paletteFooterHeight})
                                    .testTag("lift.footer")}),
                    LiftHeader::title(controller->lifts(), lift, context.environment(ui::env::locale))},
        controller);
}

} // namespace tavlo
