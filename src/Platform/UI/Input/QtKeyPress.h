// Qt's key events in the layer's terms (KeyPress.h, EventModifiers.h): Ctrl is command, Alt is
// option, Shift is shift and Super (Qt's Meta) is control. For the layer's Qt code and tests.
#pragma once

#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/Input/KeyPress.h"

#include <Qt>

#include <optional>

class QKeyEvent;

namespace tavlo::ui {

EventModifiers modifiersFromQt(Qt::KeyboardModifiers modifiers);
// The press of a key down event; none for other events and for modifier keys alone.
std::optional<KeyPress> keyPressFromQt(const QKeyEvent& event);
// The modifiers held after a modifier key went down or up; none for other keys.
std::optional<EventModifiers> modifierKeysAfter(const QKeyEvent& event);

} // namespace tavlo::ui
