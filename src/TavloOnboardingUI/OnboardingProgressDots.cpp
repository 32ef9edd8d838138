#include "TavloOnboardingUI/OnboardingProgressDots.h"

#include "TavloDesign/TavloColor.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"

#include <cstdint>

namespace tavlo {

ui::View OnboardingProgressDots::body(ui::Context& context) const
{
    std::vector<ui::View> dots;
    for (std::size_t position = 0; position < count; ++position) {
        const TavloColorToken& colour = position == index ? TavloColor::textPrimary()
            : position < index                            ? TavloColor::textSecondary()
                                                          : TavloColor::textTertiary();
        dots.push_back(ui::Circle().fill(colour).frame(ui::FixedFrame{6, 6}));
    }
    return ui::HStack({ui::VerticalAlignment::center, 8}, std::move(dots))
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(onboardingCopy(context).format("onboarding.progress.label",
                                                           {static_cast<std::int64_t>(index + 1), static_cast<std::int64_t>(count)}))
        .testTag("onboarding.dots");
}

} // namespace tavlo
