// Body text of an onboarding step: the reading text style in the given colour, wrapping, never cut.
#pragma once

#include "TavloDesign/TavloColorToken.h"

#include "Platform/UI/Text/TextAlignment.h"
#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct OnboardingParagraph {
    std::string text;
    ui::TextAlignment alignment = ui::TextAlignment::leading;
    TavloColorToken style;

    ui::View body(ui::Context& context) const;
    bool operator==(const OnboardingParagraph&) const = default;
};

} // namespace tavlo
