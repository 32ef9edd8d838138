// The button keeps its pressed flag as state and wraps its style's body in the press and tap
// handlers, so the style alone decides what it looks like and where it takes the pointer. Unless a
// `focusable` modifier around it decides its focus (FocusNodes.h), it is a view Tab reaches, as on
// every desktop: Space and Enter then run its action, and a ring shows the focus. A click leaves the focus where it was, so
// pressing a button never takes the keyboard from the field being typed in.
#include "Platform/UI/Controls/Button.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventHandlerNode.h"
#include "Platform/UI/Input/FocusNodes.h"
#include "Platform/UI/Drawing/ForegroundPaint.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo::ui {
namespace {

// Drawn just outside the face, in the accent colour faded enough to read over a prominent face.
struct ButtonFocusRing {
    View body(Context& context, const View& content) const
    {
        if (!context.environment(env::isFocused))
            return content;
        constexpr double outset = 2;
        Color ring = accentOf(context.environment(env::tint), context.environment(env::accentColor));
        ring.alpha = 0.6;
        return content.overlay(RoundedRectangle(4 + outset).stroke(ring, 2).padding(-outset).allowsHitTesting(false));
    }
    bool operator==(const ButtonFocusRing&) const = default;
};

bool activatesButton(const KeyPress& press)
{
    return (press.key == KeyPress::Key::space || press.key == KeyPress::Key::enter) && press.modifiers.isEmpty();
}

struct ButtonView {
    std::function<void()> action;
    View label;

    View body(Context& context) const
    {
        State<bool> isPressed = context.state(false);
        std::shared_ptr<const ButtonStyle> style = context.environment(env::buttonStyle);
        if (!style)
            style = borderedButtonStyle();
        const bool takesOwnFocus = !context.environment(env::isInsideFocusModifier);
        View face = style->makeBody({label, *isPressed});
        if (takesOwnFocus)
            face = face.modifier(ButtonFocusRing{});
        EventHandlers handlers{
            .pressing = [isPressed](bool pressed) { isPressed.set(pressed); },
            .tap = [action = action](int, EventModifiers) { action(); },
        };
        View button =
            View(std::make_shared<const EventHandlerNode>(std::move(face), std::move(handlers)))
                .accessibility(
                    {.addedTraits = AccessibilityTraits::button, .children = AccessibilityChildBehavior::combine, .press = action});
        if (!takesOwnFocus)
            return button;
        return button.focusable(true, FocusInteractions::tab).onKeyPress([action = action](const KeyPress& press) {
            if (!activatesButton(press))
                return false;
            action();
            return true;
        });
    }

    // Actions cannot be compared, and a parent that made a new button made it for a reason: a
    // button's body is evaluated again whenever its parent hands it a new one.
    bool operator==(const ButtonView&) const { return false; }
};

} // namespace

View Button(std::function<void()> action, View label)
{
    return ButtonView{std::move(action), std::move(label)};
}

View Button(std::string title, std::function<void()> action)
{
    return Button(std::move(action), Text(std::move(title)));
}

} // namespace tavlo::ui
