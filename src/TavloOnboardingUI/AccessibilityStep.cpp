/*
 * Builds the onboarding step about the permission to send keystrokes. The body observes the
 * permission and preference values it depends on, then stacks a heading, either the practice field
 * with sample clips or the repair notice, and the parts that lead to the grant. On a desktop that
 * can't be granted the permission at all, it stops early with a single status line. The buttons
 * start detached tasks on the flow's main executor.
 */
#include "TavloOnboardingUI/AccessibilityStep.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDesign/TavloAppTile.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloOnboardingUI/OnboardingButton.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloOnboardingUI/OnboardingKeycaps.h"
#include "TavloOnboardingUI/OnboardingParagraph.h"
#include "TavloOnboardingUI/OnboardingStatusLine.h"
#include "TavloOnboardingUI/PracticeField.h"
#include "TavloOnboardingUI/SampleClipsRow.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {

namespace {

// The step's texts name XTEST on X11 and the compositor's virtual keyboard on Wayland.
std::string waylandKey(const OnboardingFlow& flow, const std::string& key)
{
    // A key passed through here needs a second catalogue entry ending in ".wayland".
    return flow.app->permissions->desktopBackend().kind == DesktopBackend::Kind::wayland ? key + ".wayland" : key;
}

// The flow is taken by value so that the coroutine's own frame keeps it alive across the wait,
// even if the button that started it is gone.
Task<void> requestGrant(std::shared_ptr<OnboardingFlow> flow)
{
    co_await flow->requestAccessibility();
}

ui::View repairNotice(const OnboardingCopy& copy)
{
    // The frame comes before the background, so the fill spans the whole width offered and not
    // just the text. The symbol is hidden and the rest combined, so assistive technology meets one
    // element.
    return ui::HStack({ui::VerticalAlignment::firstTextBaseline, 8},
                      {
                          ui::Symbol("arrow.triangle.2.circlepath", 13, ui::Font::Weight::medium)
                              .foregroundStyle(TavloColor::glyphSecondary())
                              .accessibilityHidden(),
                          ui::Text(copy.text("onboarding.repair.accessibility"))
                              .modifier(tavloFont(TavloFont::bodyReading))
                              .foregroundStyle(TavloColor::textPrimary())
                              .fixedSize(false, true),
                      })
        .padding(12)
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = ui::Alignment::leading})
        .background(ui::RoundedRectangle(8).fill(TavloColor::surfaceWellStrong()))
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .testTag("onboarding.accessibility.repair");
}

// A compositor without a virtual keyboard lets Tavlo type keys only through XWayland: without
// XTEST there is nothing to wait for.
bool cannotEverPaste(const OnboardingFlow& flow)
{
    // This looks at the backend alone. XTEST may still have given the grant, so the body asks it
    // only together with a missing grant.
    const DesktopBackend backend = flow.app->permissions->desktopBackend();
    return backend.kind == DesktopBackend::Kind::wayland && !backend.compositor.virtualKeyboard;
}

// How to let Tavlo paste; nothing once it may.
ui::View actionRow(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingCopy& copy, bool granted)
{
    // An empty view stands in for the row, so the caller can add the result without a check of its
    // own.
    if (granted)
        return ui::View();
    std::vector<ui::View> items;
    // Either a button or a paragraph, so a button is not offered where no page could be opened.
    // The action holds its own reference to the flow, because it runs after this function has
    // returned.
    if (flow->app->permissions->canOpen(PrivacyPane::accessibility))
        items.push_back(OnboardingButton(copy.text("onboarding.accessibility.open"), OnboardingButtonKind::bordered,
                                         [flow] { spawnDetached(flow->mainExecutor(), requestGrant(flow)); }));
    else
        items.push_back(OnboardingParagraph{copy.text(waylandKey(*flow, "onboarding.accessibility.enable")), ui::TextAlignment::leading,
                                            TavloColor::textSecondary()});
    if (!flow->context.appURL.empty()) {
        items.push_back(ui::Text(copy.text("onboarding.accessibility.orDrag"))
                            .modifier(tavloFont(TavloFont::body))
                            .foregroundStyle(TavloColor::textSecondary())
                            .fixedSize(false, true));
        items.push_back(ui::View(TavloAppTile{flow->context.appURL, copy.text("onboarding.accessibility.tile.label"),
                                              copy.text("onboarding.accessibility.tile.hint")})
                            .testTag("onboarding.accessibility.tile"));
    }
    // Takes up the space left over, which keeps the items at the leading edge.
    items.push_back(ui::Spacer(0));
    return ui::HStack({ui::VerticalAlignment::center, 16}, std::move(items)).testTag("onboarding.accessibility.actions");
}

ui::View copyOnlyConsequence(const OnboardingCopy& copy)
{
    return ui::HStack({ui::VerticalAlignment::firstTextBaseline, 6},
                      {
                          ui::Symbol("info.circle", 12).foregroundStyle(TavloColor::glyphSecondary()).accessibilityHidden(),
                          ui::Text(copy.text("onboarding.accessibility.copyOnly.consequence"))
                              .modifier(tavloFont(TavloFont::meta))
                              .foregroundStyle(TavloColor::textSecondary())
                              .fixedSize(false, true),
                      })
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .testTag("onboarding.accessibility.copyOnly");
}

// Where only the desktop's remote desktop portal lets Tavlo type into Wayland windows: what its
// dialog will ask, and the button that shows it; once allowed, a line that says so.
ui::View waylandTypingRow(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingCopy& copy)
{
    const WaylandTyping typing = flow->app->permissions->waylandTyping.get();
    if (typing == WaylandTyping::allowed)
        return OnboardingStatusLine{OnboardingStatusLine::Granted{copy.text("onboarding.accessibility.waylandTyping.allowed")}};
    // A state that is neither allowed nor notAllowed gives no row, so the user isn't asked for
    // something that doesn't apply or isn't known yet.
    if (typing != WaylandTyping::notAllowed)
        return ui::View();
    return ui::VStack({ui::HorizontalAlignment::leading, 8},
                      {
                          OnboardingParagraph{copy.text("onboarding.accessibility.waylandTyping"), ui::TextAlignment::leading,
                                              TavloColor::textSecondary()},
                          OnboardingButton(copy.text("onboarding.accessibility.waylandTyping.allow"), OnboardingButtonKind::bordered,
                                           [flow] { spawnDetached(flow->mainExecutor(), flow->app->permissions->allowWaylandTyping()); }),
                      })
        .testTag("onboarding.accessibility.waylandTyping");
}

} // namespace

std::string AccessibilityStep::fieldPrompt(const OnboardingFlow& flow, const OnboardingCopy& copy)
{
    // Both must hold: with the grant but a paste mode other than direct, a paste still only
    // copies, and the prompt must not promise more.
    const bool pastes =
        flow.app->permissions->canPostKeystrokes() && flow.app->preferences->pasteMode.get() == PasteRequest::Mode::direct;
    return copy.format(pastes ? "onboarding.accessibility.field.prompt" : "onboarding.accessibility.field.prompt.copy",
                       {joinedKeycaps(flow.panelShortcut())});
}

ui::View AccessibilityStep::body(ui::Context& context) const
{
    // Helpers read some of these values out of sight of this function: waylandTypingRow reads
    // waylandTyping and fieldPrompt reads pasteMode. A helper that starts to depend on another
    // observable needs it observed here as well, or the step may show an old value.
    context.observe(flow->app->permissions->status);
    context.observe(flow->app->permissions->waylandTyping);
    context.observe(flow->app->preferences->pasteMode);
    context.observe(flow->app->preferences->globalHotkeys);
    const OnboardingCopy copy = onboardingCopy(context);
    const bool granted = flow->app->permissions->canPostKeystrokes();
    // Where nothing can let Tavlo type, the step says so once, with nothing to enable or wait for.
    const bool copiesOnly = !granted && cannotEverPaste(*flow);

    // The copy-only case borrows the text that actionRow would show on Wayland. It isn't shown
    // twice, because that case returns before the action row is added.
    const std::string introduction =
        copy.text(copiesOnly ? "onboarding.accessibility.enable.wayland" : waylandKey(*flow, "onboarding.accessibility.body"));
    std::vector<ui::View> parts{
        OnboardingHeading{copy.text("onboarding.accessibility.title"), {introduction}, ui::HorizontalAlignment::leading}};
    // A repair leaves out both the field and the clips, which belong together: the clips are there
    // to be pasted into the field.
    if (flow->isRepair()) {
        parts.push_back(repairNotice(copy));
    } else {
        parts.push_back(PracticeField{flow->app->onboarding, fieldPrompt(*flow, copy)});
        parts.push_back(SampleClipsRow{});
    }
    // Returns before the explanation, the actions and the waiting line, since none of them could
    // lead to a grant here.
    if (copiesOnly) {
        parts.push_back(OnboardingStatusLine{OnboardingStatusLine::Problem{copy.text("onboarding.accessibility.status.copyOnly.wayland")}});
        return ui::VStack({ui::HorizontalAlignment::leading, 16}, std::move(parts));
    }
    parts.push_back(OnboardingParagraph{copy.text(waylandKey(*flow, "onboarding.accessibility.explanation")), ui::TextAlignment::leading,
                                        TavloColor::textSecondary()});
    parts.push_back(actionRow(flow, copy, granted));
    if (granted)
        parts.push_back(OnboardingStatusLine{OnboardingStatusLine::Granted{copy.text("onboarding.accessibility.status.granted")}});
    if (granted && !flow->isRepair())
        parts.push_back(waylandTypingRow(flow, copy));
    else
        parts.push_back(OnboardingStatusLine{OnboardingStatusLine::Waiting{}});
    // In a repair the user has been through the step before, and the notice above takes the place
    // of this explanation.
    if (!flow->isRepair() && !granted)
        parts.push_back(copyOnlyConsequence(copy));
    return ui::VStack({ui::HorizontalAlignment::leading, 16}, std::move(parts));
}

} // namespace tavlo
