#include "TavloOnboardingUI/OnboardingHeading.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloOnboardingUI/OnboardingParagraph.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {

ui::View OnboardingHeading::body(ui::Context& context) const
{
    const ui::State<bool> isFocused = context.state(false);
    const ui::TextAlignment textAlignment =
        alignment == ui::HorizontalAlignment::center ? ui::TextAlignment::center : ui::TextAlignment::leading;
    ui::View heading = ui::Text(title)
                           .modifier(tavloFont(TavloFont::onboardingTitle))
                           .foregroundStyle(TavloColor::textPrimary())
                           .multilineTextAlignment(textAlignment)
                           .fixedSize(false, true)
                           .accessibilityAddTraits(ui::AccessibilityTraits::header);
    if (takesFocus)
        heading = heading.focusable(true, ui::FocusInteractions::click).focused(isFocused.binding()).onAppear([isFocused] {
            isFocused.set(true);
        });
    std::vector<ui::View> rows{heading.testTag("onboarding.heading")};
    for (const std::string& paragraph : paragraphs)
        rows.push_back(OnboardingParagraph{paragraph, textAlignment, TavloColor::textSecondary()});
    return ui::VStack({alignment, 12}, std::move(rows))
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = {alignment, ui::VerticalAlignment::top}});
}

} // namespace tavlo
