// How a button looks: a style makes the button's body from its label and whether it is pressed
// (down inside its hit area). The body is an ordinary view, so a style may return a component that
// keeps state (a hover flag) and reads the environment (enabled, colour scheme, control size).
// Where the body takes the pointer is where the button does: its frame wherever it draws, or a
// `contentShape` it sets.
//
// Styles are set for a subtree with `View::buttonStyle`; a button with none above it is bordered.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/View.h"

#include <memory>

namespace tavlo::ui {

struct ButtonConfiguration {
    View label;
    bool isPressed = false;

    bool operator==(const ButtonConfiguration&) const = default;
};

class ButtonStyle {
public:
    virtual ~ButtonStyle() = default;
    virtual View makeBody(const ButtonConfiguration& configuration) const = 0;
};

// The label alone, dimmed while pressed and faded while disabled.
std::shared_ptr<const ButtonStyle> plainButtonStyle();
// The label on a neutral rounded rectangle, at the environment's control size.
std::shared_ptr<const ButtonStyle> borderedButtonStyle();
// The label in white on a rounded rectangle of the environment's tint.
std::shared_ptr<const ButtonStyle> borderedProminentButtonStyle();

namespace env {
// None draws buttons bordered.
inline const EnvironmentKey<std::shared_ptr<const ButtonStyle>> buttonStyle{"buttonStyle", nullptr};
} // namespace env

} // namespace tavlo::ui
