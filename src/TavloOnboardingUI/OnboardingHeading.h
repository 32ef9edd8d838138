// The title and paragraphs at the top of an onboarding step (and of the recovery screen), aligned
// to the leading edge or centred. The title reads as a header; when the heading first shows, it
// takes the focus (unless told not to), so an assistive reader moves to the title of each newly
// shown step. It is reached by the pointer only, never by Tab.
#pragma once

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/View.h"

#include <string>
#include <vector>

namespace tavlo {

struct OnboardingHeading {
    std::string title;
    std::vector<std::string> paragraphs;
    ui::HorizontalAlignment alignment = ui::HorizontalAlignment::leading;
    // Off where the keyboard focus must stay where the window's keys expect it (the recovery
    // screen, whose first Tab reaches its first button).
    bool takesFocus = true;

    ui::View body(ui::Context& context) const;
    bool operator==(const OnboardingHeading&) const = default;
};

} // namespace tavlo
