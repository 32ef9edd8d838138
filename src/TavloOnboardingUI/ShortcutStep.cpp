/*
 * Turns the flow's current state into the shortcut step's view. body registers the values it
 * depends on, reads the panel shortcut once and hands that same combo to the helpers, so keycaps,
 * advice and status cannot disagree about it. Each helper returns an empty view or no string when
 * it has nothing to say, which lets body call them all without asking first. Button closures hold
 * copies of what they need, since they run long after body has returned.
 */
#include "TavloOnboardingUI/ShortcutStep.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CompositorShortcut.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/OnboardingModel.h"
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
#include "TavloOnboardingUI/PanelShortcuts.h"
#include "TavloOnboardingUI/ShortcutKeycaps.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/CopyTextAction.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

// Offers the swap between the two stock shortcuts. A combo that is neither of them gets an empty
// view, so a shortcut the user chose freely brings up no offer to replace it.
ui::View shortcutAdvice(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingCopy& copy, const KeyCombo& current)
{
    const bool standard = current == standardPanelShortcut();
    if (!standard && current != alternatePanelShortcut())
        return ui::View();
    // The target is fixed here and captured by value, so a click sets the combo the button's label
    // was chosen for: with the standard shortcut current, the label is useAlternate and other is
    // the alternate; with the alternate current, both are reversed.
    const KeyCombo other = standard ? alternatePanelShortcut() : standardPanelShortcut();
    return ui::VStack({ui::HorizontalAlignment::leading, 8},
                      {
                          OnboardingParagraph{copy.text(standard ? "onboarding.shortcut.conflict" : "onboarding.shortcut.alternateChosen"),
                                              ui::TextAlignment::leading, TavloColor::textSecondary()},
                          OnboardingButton(copy.text(standard ? "onboarding.shortcut.useAlternate" : "onboarding.shortcut.useStandard"),
                                           OnboardingButtonKind::bordered, [flow, other] { flow->setPanelShortcut(other); }),
                      })
        .testTag("onboarding.shortcut.advice");
}

// On a Wayland session the compositor runs the shortcut: the line to add to its configuration,
// with a button that copies it.
ui::View compositorAdvice(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingCopy& copy, const KeyCombo& current,
                          const ui::CopyTextAction& copyText)
{
    const DesktopBackend backend = flow->app->permissions->desktopBackend();
    const std::optional<std::string> line = CompositorShortcut::configurationLine(backend, current);
    // No line for the panel's shortcut means no block at all: the rows for the queue and the
    // layout switch below are then left out too, even if those actions are bound.
    if (!line)
        return ui::View();
    // The Sway text stands alone, while the text for other backends has the current combo put into
    // it.
    const std::string advice = backend.isSway ? copy.text("onboarding.shortcut.compositor")
                                              : copy.format("onboarding.shortcut.compositor.other", {KeyComboText::string(current)});
    // Builds one row from a line and its copy button. shown is a reference that ends with the
    // call, so the click handler captures its own copy of the string, and of the copy action, to
    // use later.
    const auto lineRow = [&](const std::string& shown, const char* tag) {
        return ui::HStack({ui::VerticalAlignment::center, 12},
                          {
                              ui::Text(shown).modifier(tavloFont(TavloFont::mono)).foregroundStyle(TavloColor::textPrimary()).testTag(tag),
                              OnboardingButton(copy.text("onboarding.shortcut.copyLine"), OnboardingButtonKind::bordered,
                                               [copyText, shown] { copyText(shown); }),
                          });
    };
    std::vector<ui::View> rows{OnboardingParagraph{advice, ui::TextAlignment::leading, TavloColor::textSecondary()},
                               lineRow(*line, "onboarding.shortcut.compositor.line")};
    // The other keys onboarding teaches need lines of their own in Wayland windows: the queue's
    // Start Collecting and Paste Next, and the panel's layout switch, named on the layout step.
    const HotkeyBindings bindings = flow->app->preferences->globalHotkeys.get();
    // Appends a caption and its row together or not at all. Nothing is added when the action has
    // no shortcut or when configurationLine returns nothing for it, so a caption is never left
    // without its line.
    const auto addLine = [&](const HotkeyAction& action, const std::optional<KeyCombo>& shortcut, const char* textKey, const char* tag) {
        const std::optional<std::string> shown =
            shortcut ? CompositorShortcut::configurationLine(backend, *shortcut, action) : std::nullopt;
        if (!shown)
            return;
        rows.push_back(OnboardingParagraph{copy.text(textKey), ui::TextAlignment::leading, TavloColor::textSecondary()});
        rows.push_back(lineRow(*shown, tag));
    };
    // Looks an action up in the bindings copied above; one that is missing gives nullopt, which
    // addLine takes as nothing to show.
    const auto bound = [&](HotkeyAction::Case action) -> std::optional<KeyCombo> {
        const auto found = bindings.find(HotkeyAction(action));
        return found == bindings.end() ? std::nullopt : std::optional<KeyCombo>(found->second);
    };
    addLine(HotkeyAction(HotkeyAction::Case::toggleQueueCollect), bound(HotkeyAction::Case::toggleQueueCollect),
            "onboarding.shortcut.compositor.collect", "onboarding.shortcut.compositor.collectLine");
    addLine(HotkeyAction(HotkeyAction::Case::pasteNextInQueue), bound(HotkeyAction::Case::pasteNextInQueue),
            "onboarding.shortcut.compositor.queue", "onboarding.shortcut.compositor.queueLine");
    // Unlike the two queue actions, which drop out while unbound, the layout switch falls back to
    // switchLayoutShortcut(), so a missing binding alone does not remove its row.
    addLine(HotkeyAction(HotkeyAction::Case::switchLayout), bound(HotkeyAction::Case::switchLayout).value_or(switchLayoutShortcut()),
            "onboarding.shortcut.compositor.switchLayout", "onboarding.shortcut.compositor.switchLayoutLine");
    return ui::VStack({ui::HorizontalAlignment::leading, 8}, std::move(rows)).testTag("onboarding.shortcut.compositor");
}

// Why the shortcut cannot open the panel, when registering it failed: the user must choose
// another before pressing it means anything.
std::optional<std::string> refusal(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingCopy& copy, const KeyCombo& current)
{
    // hotkeys can be null, and body makes the same test before observing. Without a coordinator no
    // refusal is reported, and the status goes on to the opened message or the prompt.
    if (!flow->app->hotkeys)
        return std::nullopt;
    const HotkeyCoordinator::RegistrationErrors errors = flow->app->hotkeys->registrationErrors().get();
    // Only the error for togglePanel counts here; a failure to register another action does not
    // change this step's status.
    const auto error = errors.find(HotkeyAction(HotkeyAction::Case::togglePanel));
    if (error == errors.end())
        return std::nullopt;
    // A combo held by another program has its own wording, and every other error code shares the
    // general one. Both name the combo.
    const bool held = error->second.code() == HotkeyError::Code::heldByAnotherProgram;
    return copy.format(held ? "onboarding.shortcut.held" : "onboarding.shortcut.refused", {KeyComboText::string(current)});
}

} // namespace

ui::View ShortcutStep::body(ui::Context& context) const
{
    // These calls cover what is read further down: the bindings in compositorAdvice, the opened
    // flag in the status, the registration errors in refusal. A new source read by this step needs
    // an observe call as well, or a change to it may leave the old view standing.
    context.observe(flow->app->preferences->globalHotkeys);
    context.observe(flow->app->onboarding->openedWithHotkey);
    if (flow->app->hotkeys)
        context.observe(flow->app->hotkeys->registrationErrors());
    const OnboardingCopy copy = onboardingCopy(context);
    const KeyCombo current = flow->panelShortcut();
    const bool opened = flow->app->onboarding->openedWithHotkey.get();

    // The opened flag also draws the caps as pressed, so the row and the status line change
    // together. This spacer and the one added last centre the caps and the optional button as a
    // group.
    std::vector<ui::View> keycapRow{ui::Spacer(0), ShortcutKeycaps{current, !flow->panelShortcutIsCustom(), opened}};
    // The button exists only if the flow's context supplies a handler. The closure copies the
    // handler itself, so a click does not depend on the flow.
    if (flow->context.changeShortcut)
        keycapRow.push_back(OnboardingButton(copy.text("onboarding.shortcut.change"), OnboardingButtonKind::bordered,
                                             [change = flow->context.changeShortcut] { change(); }));
    keycapRow.push_back(ui::Spacer(0));

    const std::optional<std::string> refused = refusal(flow, copy, current);
    ui::View status;
    // The order sets the priority: a refusal hides the opened message even if the panel was opened
    // before, and the prompt to press the keys appears only when neither applies. The prompt's
    // wording depends on whether this is a Wayland session.
    if (refused)
        status = OnboardingStatusLine{OnboardingStatusLine::Problem{*refused}};
    else if (opened)
        status = OnboardingStatusLine{OnboardingStatusLine::Granted{copy.text("onboarding.shortcut.opened")}};
    else
        status = ui::Text(copy.format(flow->app->permissions->desktopBackend().isWaylandSession() ? "onboarding.shortcut.pressNow.wayland"
                                                                                                  : "onboarding.shortcut.pressNow",
                                      {joinedKeycaps(current)}))
                     .modifier(tavloFont(TavloFont::bodyEmphasis))
                     .foregroundStyle(TavloColor::textPrimary())
                     .fixedSize(false, true);
    // The two advice views are passed in even when empty. The status sits in a stack of its own so
    // that the same test tag covers the problem, the opened message and the prompt alike.
    return ui::VStack({ui::HorizontalAlignment::leading, 24},
                      {
                          OnboardingHeading{copy.text("onboarding.shortcut.title"),
                                            {copy.text("onboarding.shortcut.body")},
                                            ui::HorizontalAlignment::leading},
                          ui::HStack({ui::VerticalAlignment::center, 24}, std::move(keycapRow)),
                          compositorAdvice(flow, copy, current, context.environment(ui::env::copyText)),
                          shortcutAdvice(flow, copy, current),
                          ui::HStack({ui::VerticalAlignment::center, 8}, {status}).testTag("onboarding.shortcut.status"),
                      });
}

} // namespace tavlo
