/*
 * Picks the editor for the open Edit Lift and ties it to the controller's state. The body keeps no
 * text itself: a binding reads the draft from EditLiftState and writes each edit back there, while
 * editsCode looks up the clip's kind to choose the font.
 */
#include "TavloPanelUI/Lifts/EditLiftBody.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloAppCore/PanelLift.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloPanelUI/Query/FindableTextEditor.h"
#include "TavloPanelUI/Lifts/LiftHeader.h"
#include "TavloPanelUI/LinkEditForm.h"
#include "TavloPanelUI/Lifts/LiftController.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double cornerRadius = 8;
constexpr double inset = 12;

} // namespace

bool EditLiftBody::editsCode(const LiftController& lifts)
{
    const LiftReads& reads = lifts.reads();
    const std::optional<PanelLift> lift = reads.lift().get();
    // Has to come before std::get, which throws when the payload holds something other than a
    // ClipID.
    if (!lift || lift->liftCase != PanelLift::Case::edit)
        return false;
    const ClipID id = std::get<ClipID>(lift->payload);
    // A clip that is not among the results counts as not code, and the editor falls back to the
    // body font.
    return reads.results().read([&](const auto& results) {
        const auto found = std::ranges::find(results, id, &ClipSummary::id);
        return found != results.end() && (found->kind == ContentKind::code || found->kind == ContentKind::json);
    });
}

ui::View EditLiftBody::body(ui::Context& context) const
{
    context.observe(lifts->state);
    context.observe(lifts->reads().lift());
    // The font depends on the clip's kind in the results, so a change there has to draw the body
    // again.
    context.observe(lifts->reads().results());
    if (lifts->read<EditLiftState>([](const EditLiftState& edit) { return edit.linkTitle.has_value(); }))
        return LinkEditForm{lifts};
    // Both closures share ownership of the controller, so the binding still works after this body
    // has returned.
    const ui::Binding<std::string> draft{
        [lifts = lifts] { return lifts->read<EditLiftState>([](const EditLiftState& edit) { return edit.draft; }); },
        [lifts = lifts](std::string text) { lifts->change<EditLiftState>([&](EditLiftState& edit) { edit.draft = std::move(text); }); }};
    const std::optional<PanelLift> lift = lifts->reads().lift().get();
    const Locale& locale = context.environment(ui::env::locale);
    std::string label = lift ? LiftHeader::title(*lifts, *lift, locale) : std::string();
    return FindableTextEditor::make(draft, editsCode(*lifts) ? TavloFont::mono : TavloFont::body, std::move(label), locale)
        .padding(inset)
        .background(ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceCard()))
        .modifier(tavloBorder(TavloColor::lineCard(), cornerRadius))
        .padding(ui::EdgeInsets{.top = inset, .bottom = inset})
        .testTag("edit.body");
}

} // namespace tavlo
