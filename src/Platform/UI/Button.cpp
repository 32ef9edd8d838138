// The button keeps its pressed flag as state and wraps its style's body in the press and tap
// handlers, so the style alone decides what it looks like and where it takes the pointer.
#include "Platform/UI/Button.h"

#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EventHandlerNode.h"
#include "Platform/UI/Text.h"

namespace tavlo::ui {
namespace {

struct ButtonView {
    std::function<void()> action;
    View label;

    View body(Context& context) const
    {
        State<bool> isPressed = context.state(false);
        std::shared_ptr<const ButtonStyle> style = context.environment(env::buttonStyle);
        if (!style)
            style = borderedButtonStyle();
        View face = style->makeBody({label, *isPressed});
        EventHandlers handlers{
            .pressing = [isPressed](bool pressed) { isPressed.set(pressed); },
            .tap = [action = action](int, EventModifiers) { action(); },
        };
        return View(std::make_shared<const EventHandlerNode>(std::move(face), std::move(handlers)))
            .accessibility({.addedTraits = AccessibilityTraits::button, .children = AccessibilityChildBehavior::combine, .press = action});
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
