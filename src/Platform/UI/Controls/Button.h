// A button: its style's body (ButtonStyle.h) drawn for its label, pressed while the pointer holds
// it down inside, running its action once when released inside. A disabled button (View::disabled)
// neither looks pressed nor runs its action.
//
//     Button([model] { model->undo(); }, Text("Undo")).buttonStyle(borderedButtonStyle()).controlSize(ControlSize::small)
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <string>

namespace tavlo::ui {

View Button(std::function<void()> action, View label);
// A button whose label is the text `title`.
View Button(std::string title, std::function<void()> action);

} // namespace tavlo::ui
