// A check box with its title: a QCheckBox hosted in the tree (Hosted.h), so Qt draws the box the
// desktop's way and Space toggles it.
//
// - State: the box shows the bound value and writes each toggle the user makes, once per toggle.
// - Size: the title on one line plus the box beside it; the height of one line of the
//   environment's font plus room for the box.
// - Look, keyboard: the layer's font and foreground colour (HostedLook.h); focusable, so Tab
//   reaches it; disabled (View::disabled) it takes no toggles. Assistive technologies announce the
//   title.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <string>

namespace tavlo::ui {

struct CheckBoxConfiguration {
    std::string title;
    Binding<bool> isOn;
};

View CheckBox(CheckBoxConfiguration configuration);

} // namespace tavlo::ui
