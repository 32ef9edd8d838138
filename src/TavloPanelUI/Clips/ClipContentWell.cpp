/*
 * Shows one clip in a rounded well, choosing on each build between the text of a chosen paste
 * shape and the ordinary preview. `shown` first settles which summary may be displayed and whether
 * it counts as revealed; `body` passes that one result to the preview, its environment and the
 * crossfade, so the three agree. The clip's detail is read from the controller, and the task at
 * the end of `body` asks the controller to load it.
 */
#include "TavloPanelUI/Clips/ClipContentWell.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Group.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/Clips/MaskedClip.h"
#include "TavloPanelUI/Clips/MaskedRevealSurface.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/MatchRanges.h"
#include "TavloPreviews/PreviewEnvironment.h"

namespace tavlo {
namespace {

constexpr double cornerRadius = 8;
constexpr double textPadding = 12;

// The text fills the width from the top leading corner, and the environment value fixes that to
// the left even in a right-to-left interface.
ui::View shapeTextView(const std::string& text)
{
    return ui::ScrollView(ui::Text(text)
                              .modifier(tavloFont(TavloFont::mono))
                              .foregroundStyle(TavloColor::textPrimary())
                              .textSelection(true)
                              .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading})
                              .padding(textPadding))
        .frame(ui::FrameLimits{
            .maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading})
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .transition()
        .testTag("well.shapeText");
}

} // namespace

ClipContentWell::Shown ClipContentWell::shown(const PanelController& controller, const ClipSummary& clip)
{
    // Starts from the masked answer, so each early return below leaves the summary untouched and
    // unrevealed.
    Shown shown{clip, false};
    if (!needsReveal(clip) || !controller.isRevealed(clip.id))
        return shown;
    const auto& texts = controller.revealedTexts.get();
    const auto revealed = texts.find(clip.id);
    // The controller may mark a clip revealed before its text is there; until then the well keeps
    // the mask and does not show a half-revealed state.
    if (revealed == texts.end())
        return shown;
    shown.revealed = true;
    // Only the copied summary gets the longer text, and the string is a copy of its own,
    // independent of the controller's map.
    shown.summary.previewText = std::string(characterPrefix(revealed->second, ClipSummary::previewLimit));
    return shown;
}

ui::View ClipContentWell::body(ui::Context& context) const
{
    controller->observeCellStateInputs(context, clip.id);
    const Shown preview = shown(*controller, clip);
    ui::View inner;
    // A shape text takes precedence over the preview, and that branch has no reveal surface.
    if (const std::optional<std::string> text = controller->shapeText(clip.id)) {
        inner = shapeTextView(*text);
    } else {
        // The summary and the reveal flag come from the same `Shown`, while the reveal surface
        // gets the original clip.
        inner = ui::View(ClipPreview{.summary = preview.summary, .detail = controller->details.get(clip.id), .style = PreviewStyle::detail})
                    .environment(previews::env::clipPreviewRevealsSensitive, preview.revealed)
                    .environment(previews::env::clipPreviewMatchTerms, MatchRanges::terms(controller->app->panel->queryText.get()))
                    .transition()
                    .modifier(MaskedRevealSurface{controller, clip, needsReveal(clip)})
                    .testTag("well.preview");
    }
    // Copied into locals so that the task captures them and not `this`.
    const std::shared_ptr<PanelController> owner = controller;
    const ClipID id = clip.id;
    // The animation is tied to the revealed flag alone, so other rebuilds, such as a changed
    // query, do not start a crossfade. The border follows the clip shape with the same radius, so
    // it traces the cut edge.
    return ui::Group({std::move(inner)})
        .modifier(tavloAnimation(TavloMotion::crossfade(), preview.revealed))
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
        .background(ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceCard()))
        .clipShape(ui::RoundedRectangle(cornerRadius))
        .modifier(tavloBorder(TavloColor::lineCard(), cornerRadius))
        .task(ui::ViewID("detail:" + id.uuid().uuidString()), [owner, id] { return owner->loadDetail(id); })
        .testTag("clipContentWell");
}

} // namespace tavlo
