/*
 * Turns the layout setting into two choices and turns clicks and keys back into writes of that
 * setting. The body observes the setting, so a write from a button, Space or an arrow comes back
 * as a rebuilt view with the mark and ring moved; no separate copy of the choice is held. Two
 * other values live beside it: the highlighted clip, kept in the flow and shared by both
 * miniatures, and the keyboard focus, kept in the view's own state. Space is handled on each
 * choice, while the arrows are handled on the stack around the whole step.
 */
#include "TavloOnboardingUI/LayoutStep.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloOnboardingUI/LayoutMiniature.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloOnboardingUI/OnboardingKeycaps.h"
#include "TavloOnboardingUI/OnboardingParagraph.h"
#include "TavloOnboardingUI/PanelShortcuts.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/State.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/Focus.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

#include <limits>
#include <optional>

namespace tavlo {

namespace {

constexpr double choiceWidth = 260;
// Shared by the miniature's background, border and selection ring so that their corners coincide;
// the focus ring adds its outset to it.
constexpr double choiceCornerRadius = 12;

struct Choice {
    // Names the choice to draw, and is also the value written to the setting and the one that
    // identifies this choice in the focus binding.
    PanelLayout layout;
    // The keys are views, not copies, so the text behind them must outlive the choice; the callers
    // pass string literals.
    std::string_view titleKey;
    std::string_view detailKey;
};

constexpr double focusRingOutset = 8;

// Drawn round the whole choice while it has the keyboard, apart from the selection ring of its
// miniature: the focus may stand on the choice that is not selected.
struct ChoiceFocusRing {
    ui::View body(ui::Context& context, const ui::View& content) const
    {
        // Without the focus the content is returned as it came, with no overlay.
        if (!context.environment(ui::env::isFocused))
            return content;
        // The negative padding pushes the ring 8 points out on every side, and the radius grows by
        // the same 8, from 12 to 20, so its corners stay concentric with the miniature's. The ring
        // is drawn only: it takes no clicks, and a screen reader does not meet it.
        return content.overlay(ui::RoundedRectangle(choiceCornerRadius + focusRingOutset)
                                   .strokeBorder(TavloColor::focusRing(), 3)
                                   .padding(-focusRingOutset)
                                   .allowsHitTesting(false)
                                   .accessibilityHidden());
    }
    bool operator==(const ChoiceFocusRing&) const = default;
};

// Builds one radio choice. Whether it is selected is read from the setting at build time, so the
// caller must observe that setting for the mark to follow a change. The flow, its app and the
// preferences are used without a check and must be set.
ui::View choiceView(const std::shared_ptr<OnboardingFlow>& flow, const OnboardingCopy& copy, const Choice& choice,
                    ui::Binding<std::optional<PanelLayout>> focus)
{
    Preferences& preferences = *flow->app->preferences;
    const bool selected = preferences.panelLayout.get() == choice.layout;
    const ui::View miniature =
        ui::View(LayoutMiniature{choice.layout, flow->miniatureSelection.get()})
            .background(ui::RoundedRectangle(choiceCornerRadius).fill(TavloColor::surfaceCard()))
            .modifier(tavloBorder(TavloColor::lineCard(), choiceCornerRadius))
            .modifier(tavloSelectionRing(selected ? TavloSelectionState::selected : TavloSelectionState::none, choiceCornerRadius));
    const ui::View mark = selected ? ui::Symbol("largecircle.fill.circle", 14).foregroundStyle(TavloColor::accent())
                                   : ui::Symbol("circle", 14).foregroundStyle(TavloColor::glyphSecondary());
    const std::string title = copy.text(choice.titleKey);
    const std::string detail = copy.text(choice.detailKey);
    // Minimum and maximum width are both 260, the width of the miniature, so a long detail wraps
    // and grows downward instead of widening its choice. The rectangular content shape makes the
    // gaps between miniature, title and detail part of the click target.
    const ui::View label =
        ui::VStack(
            {ui::HorizontalAlignment::leading, 8},
            {
                miniature,
                ui::HStack({ui::VerticalAlignment::center, 6},
                           {mark, ui::Text(title).modifier(tavloFont(TavloFont::bodyEmphasis)).foregroundStyle(TavloColor::textPrimary())}),
                ui::Text(detail).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).fixedSize(false, true),
            })
            .frame(ui::FrameLimits{.minWidth = choiceWidth, .maxWidth = choiceWidth, .alignment = ui::Alignment::topLeading})
            .contentShape(ui::Rectangle());
    // Two exclusive choices: radio buttons to a screen reader, the chosen one checked.
    const ui::AccessibilityTraits traits = selected ? ui::AccessibilityTraits::radioButton | ui::AccessibilityTraits::checked
                                                    : ui::AccessibilityTraits(ui::AccessibilityTraits::radioButton);
    // Holds the flow and the layout by value, because `choice` is a reference to the caller's
    // temporary, which is gone by the time a click or key runs this. The button and the Space
    // handler share it.
    const auto choose = [flow, layout = choice.layout] { flow->app->preferences->panelLayout.set(layout); };
    // Each choice is a stop of Tab, as the radio buttons of a desktop dialog are, and Space picks
    // the one that has the keyboard; Enter is left to the window's primary button.
    return ui::Button(choose, label)
        .buttonStyle(ui::plainButtonStyle())
        .modifier(ChoiceFocusRing{})
        .focusable(true, ui::FocusInteractions::tab)
        .focused(std::move(focus), choice.layout)
        .onKeyPress([choose](const ui::KeyPress& press) {
            // Other keys, and Space with a modifier, are reported as not handled; that is how the
            // arrows are left to the handler on the whole step.
            if (press.key != ui::KeyPress::Key::space || !press.modifiers.isEmpty())
                return false;
            choose();
            return true;
        })
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .accessibilityLabel(title)
        .accessibilityHint(detail)
        .accessibilityAddTraits(traits)
        .testTag(choice.layout == PanelLayout::shelf ? "onboarding.layout.shelf" : "onboarding.layout.palette");
}

// The arrows act wherever the step has the keyboard (its heading takes it when the step appears),
// so a layout is picked without first finding the row. A choice that had the keyboard hands it to
// the one picked, so the ring follows the selection.
bool handleArrow(const std::shared_ptr<OnboardingFlow>& flow, bool rightToLeft, const ui::KeyPress& press,
                 const ui::State<std::optional<PanelLayout>>& focus)
{
    // An arrow with a modifier held is not taken, so such combinations keep their meaning
    // elsewhere.
    if (!press.modifiers.isEmpty())
        return false;
    switch (press.key) {
    case ui::KeyPress::Key::left:
    case ui::KeyPress::Key::right: {
        // The arrow names a side, not a step: pressing Left again while the left layout is
        // selected writes the same value and does not wrap round.
        const PanelLayout layout = LayoutStep::layoutForArrow(press.key == ui::KeyPress::Key::left, rightToLeft);
        flow->app->preferences->panelLayout.set(layout);
        // Empty focus means neither choice has the keyboard, for instance while the heading has
        // it. It is then left alone, so the arrow changes the layout without pulling the keyboard
        // away.
        if (focus->has_value())
            focus.set(layout);
        return true;
    }
    case ui::KeyPress::Key::up:
        flow->moveMiniatureSelection(-1);
        return true;
    case ui::KeyPress::Key::down:
        flow->moveMiniatureSelection(1);
        return true;
    default:
        return false;
    }
}

} // namespace

// The shelf is the leading choice, so it is on the left in left-to-right and on the right in
// right-to-left layouts. Left gives true != false, the shelf, in the first case and true != true,
// the palette, in the second; Right gives the opposite each time.
PanelLayout LayoutStep::layoutForArrow(bool isLeftArrow, bool rightToLeft)
{
    return isLeftArrow != rightToLeft ? PanelLayout::shelf : PanelLayout::palette;
}

ui::View LayoutStep::body(ui::Context& context) const
{
    // Everything the step shows that can change while it is open: the setting moves the mark, the
    // hotkeys change the hint's text, and the selection redraws both miniatures.
    context.observe(flow->app->preferences->panelLayout);
    context.observe(flow->app->preferences->globalHotkeys);
    context.observe(flow->miniatureSelection);
    const OnboardingCopy copy = onboardingCopy(context);
    const bool rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    const std::string title = copy.text("onboarding.layout.title");

    // One state serves both choices: it holds the layout of the choice with the keyboard, or
    // nothing. It starts empty, so neither has a focus ring at first.
    const ui::State<std::optional<PanelLayout>> focus = context.state(std::optional<PanelLayout>());

    const ui::View choices =
        ui::HStack(
            {ui::VerticalAlignment::top, 24},
            {
                choiceView(flow, copy, {PanelLayout::shelf, "onboarding.layout.shelf", "onboarding.layout.shelf.detail"}, focus.binding()),
                choiceView(flow, copy, {PanelLayout::palette, "onboarding.layout.palette", "onboarding.layout.palette.detail"},
                           focus.binding()),
            })
            .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
            .accessibilityElement(ui::AccessibilityChildBehavior::contain)
            .accessibilityLabel(title)
            .testTag("onboarding.layout.choices");
    // The key handler sits on the outer stack so that it covers the heading, the choices and the
    // hint alike. It captures the layout direction by value, which each rebuild renews.
    return ui::VStack(
               {ui::HorizontalAlignment::leading, 20},
               {
                   OnboardingHeading{title, {}, ui::HorizontalAlignment::leading},
                   choices,
                   OnboardingParagraph{copy.format("onboarding.layout.hint",
                                                   {joinedKeycaps(flow->panelShortcut()), KeyComboText::string(switchLayoutShortcut())}),
                                       ui::TextAlignment::leading, TavloColor::textSecondary()},
               })
        .onKeyPress([flow = flow, rightToLeft, focus](const ui::KeyPress& press) { return handleArrow(flow, rightToLeft, press, focus); });
}

} // namespace tavlo
