// A pop-up choice of the onboarding's steps: its label, then a button that shows the chosen
// entry's title and opens the list of entries (the chosen one checked) on a click or Space. Tab
// reaches it; Up and Down choose the previous or next entry without opening the list, as a
// closed pop-up does on this desktop. A value none of the entries carries shows an empty title and
// is kept until the user chooses.
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct OnboardingPickerConfiguration {
    std::string label;
    std::vector<std::string> titles;
    // The chosen entry's position; none when the value is none of them.
    std::optional<std::size_t> selection;
    std::function<void(std::size_t)> choose;
};

ui::View OnboardingPicker(OnboardingPickerConfiguration configuration);

} // namespace tavlo
