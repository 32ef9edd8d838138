#include "TavloPanelUI/Lifts/LiftLayer.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/ExitCommand.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Lifts/EditLiftBody.h"
#include "TavloPanelUI/Lifts/InfoLiftBody.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftFooter.h"
#include "TavloPanelUI/Lifts/LiftHeader.h"
#include "TavloPanelUI/Lifts/LiftKeys.h"
#include "TavloPanelUI/Lifts/FillInLift.h"
#include "TavloPanelUI/Lifts/LiftSurface.h"
#include "TavloPanelUI/Lifts/MergeLiftBody.h"
#include "TavloPanelUI/Lifts/PreviewLiftBody.h"
#include "TavloPanelUI/Lifts/SplitLiftBody.h"
#include "TavloPanelUI/Lifts/TransformLiftBody.h"

namespace tavlo {
namespace {

ui::View hairline()
{
    return ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.height = 1}).testTag("lift.hairline");
}

// A Lift is a section of the focus chain of its own, and leaving it closes it. The Lifts that take
// every key and hold no field of their own (Transform, Merge, Split) are presented over the panel:
// the keyboard focus moves into them as they rise, to their primary button (LiftFooter.h), so that
// a screen reader tells the Lift and the button Enter presses rather than nothing; Tab stays among
// their controls where Tab is not theirs, and the focus goes back to the query field as they close.
ui::View asSection(ui::View lift, PanelLift::Case kind, const std::weak_ptr<LiftController>& lifts)
{
    return lift.focusSection(LiftKeys::takesEveryKey(kind) ? ui::FocusPresentation::modal : ui::FocusPresentation::inPlace)
        .modifier(ui::OnExitCommand{[lifts] {
            if (const std::shared_ptr<LiftController> alive = lifts.lock())
                alive->closeLift();
        }});
}

ui::View liftBody(const LiftLayer& layer)
{
    const PanelLift& lift = layer.lift;
    switch (lift.liftCase) {
    case PanelLift::Case::transform:
        return TransformLiftBody{layer.lifts, std::get<std::vector<ClipID>>(lift.payload)};
    case PanelLift::Case::merge:
        return MergeLiftBody{layer.lifts, layer.previewCache};
    case PanelLift::Case::split:
        return SplitLiftBody{layer.lifts};
    case PanelLift::Case::info:
        return ui::View(InfoLiftBody{layer.lifts, layer.previewCache, std::get<ClipID>(lift.payload)})
            .id(ui::ViewID(std::get<ClipID>(lift.payload).uuid().uuidString()));
    case PanelLift::Case::edit:
        return EditLiftBody{layer.lifts};
    case PanelLift::Case::preview: {
        const ClipID clip = std::get<ClipID>(lift.payload);
        return ui::View(PreviewLiftBody{layer.lifts, clip, layer.previewWell}).id(ui::ViewID(clip.uuid().uuidString()));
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
        return asSection(LiftSurface{isShelf, ui::View(FillInLift{lifts, snippet}).id(ui::ViewID(snippet.uuid().uuidString())), ""},
                         lift.liftCase, lifts);
    }
    // Only a Transform Lift's title reads the Lift state; the Edit Lift changes it at every
    // keystroke, which must not evaluate the whole Lift anew.
    if (lift.liftCase == PanelLift::Case::transform)
        context.observe(lifts->state);
    return asSection(
        LiftSurface{
            isShelf,
            ui::VStack(ui::VStackLayout{.spacing = 0},
                       {ui::View(LiftHeader{lifts, previewCache, lift, lift.liftCase == PanelLift::Case::preview ? shapeRow : ui::View()})
                            .frame(ui::FixedFrame{.height = headerHeight})
                            .testTag("lift.header"),
                        hairline(),
                        liftBody(*this)
                            .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
                            .testTag("lift.body"),
                        hairline(),
                        ui::View(LiftFooter{lifts, lift})
                            .frame(ui::FrameLimits{.minHeight = isShelf ? shelfFooterHeight : paletteFooterHeight})
                            .testTag("lift.footer")}),
            LiftHeader::title(*lifts, lift, context.environment(ui::env::locale))},
        lift.liftCase, lifts);
}

} // namespace tavlo
