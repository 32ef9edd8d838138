#include "TavloOnboardingUI/OnboardingButton.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloDesign/TavloSelectionRingModifier.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Input/Focus.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

// The corner radius of a large bordered button, which the ring follows.
constexpr double buttonCornerRadius = 6;

struct RingedButton {
    std::string title;
    OnboardingButtonKind kind;
    std::function<void()> action;

    ui::View body(ui::Context& context) const
    {
        const bool focused = context.environment(ui::env::isFocused);
        ui::View button = ui::Button(action, label());
        switch (kind) {
        case OnboardingButtonKind::prominent:
            button = button.buttonStyle(ui::borderedProminentButtonStyle())
                         .controlSize(ui::ControlSize::regular)
                         .modifier(tavloProminentButtonTint());
            break;
        case OnboardingButtonKind::bordered:
            button = button.buttonStyle(ui::borderedButtonStyle()).controlSize(ui::ControlSize::regular);
            break;
        case OnboardingButtonKind::link:
            button = button.buttonStyle(ui::plainButtonStyle());
            break;
        }
        return button.fixedSize().modifier(
            tavloSelectionRing(focused ? TavloSelectionState::selected : TavloSelectionState::none, buttonCornerRadius));
    }

    ui::View label() const
    {
        if (kind == OnboardingButtonKind::link)
            return ui::Text(title).modifier(tavloFont(TavloFont::body)).foregroundStyle(TavloColor::accent());
        return ui::Text(title);
    }

    bool operator==(const RingedButton&) const { return false; }
};

} // namespace

ui::View OnboardingButton(std::string title, OnboardingButtonKind kind, std::function<void()> action)
{
    // Space and Enter press the focused button, as on every desktop: Enter reaches the window's
    // "press the primary button" only while no button has the focus, so Enter on a focused Back
    // goes back.
    return ui::View(RingedButton{std::move(title), kind, action})
        .focusable(true, ui::FocusInteractions::tab)
        .onKeyPress([action](const ui::KeyPress& press) {
            const bool presses = press.key == ui::KeyPress::Key::space || press.key == ui::KeyPress::Key::enter;
            if (!presses || !press.modifiers.isEmpty())
                return false;
            action();
            return true;
        });
}

} // namespace tavlo
