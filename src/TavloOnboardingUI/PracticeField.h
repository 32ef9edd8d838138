// The field the practice and accessibility steps give the user to paste into. Its text lives only
// in the view (a step shown again starts empty) and is never stored. An edit that makes the text
// more than one character longer (characters as a person counts them, so an emoji or an accented
// letter is one) is a paste, not typing, and marks the practice's `pasted` flag; typing, deleting
// and replacing a selection by a text at most one character longer mark nothing.
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <string_view>

namespace tavlo {

class OnboardingModel;

struct PracticeField {
    std::shared_ptr<OnboardingModel> onboarding;
    std::string placeholder;

    // Whether going from `before` to `after` reads as a paste.
    static bool isPaste(std::string_view before, std::string_view after);

    ui::View body(ui::Context& context) const;
    bool operator==(const PracticeField&) const = default;
};

} // namespace tavlo
