/*
 * Draws the practice text field and recognises a paste by how far one edit lengthens the text.
 * Each edit comes through the binding's setter, which compares the new text with the stored one,
 * records a paste on the onboarding model if it finds one, and then stores the text.
 */
#include "TavloOnboardingUI/PracticeField.h"

#include "TavloAppCore/OnboardingModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Controls/TextField.h"

namespace tavlo {

namespace {

constexpr double practiceFieldMaximumWidth = 520;
// A large control's height, with the field's inset on either side of the text.
constexpr double practiceFieldMinimumHeight = 32;
// Applied as padding before the frame and background, so the card's colour also covers the inset
// beside the text.
constexpr double practiceFieldInset = 8;
constexpr double practiceFieldCornerRadius = 6;

} // namespace

bool PracticeField::isPaste(std::string_view before, std::string_view after)
{
    // Going from "ab" to "abc" compares 3 with 3 and is typing; going to "abcd" compares 4 with 3
    // and is a paste. Pasting a single character therefore counts as typing, and a deletion can
    // never count as a paste.
    return characterCount(after) > characterCount(before) + 1;
}

ui::View PracticeField::body(ui::Context& context) const
{
    const ui::State<std::string> text = context.state(std::string());
    // Both closures capture copies of the state handle and the model pointer, because the field
    // calls them after this function has returned.
    const ui::Binding<std::string> binding{[text] { return text.get(); },
                                           [text, onboarding = onboarding](std::string now) {
                                               // The comparison must come before the store:
                                               // afterwards the state would hold the new text, and
                                               // no edit would look longer than the last.
                                               if (isPaste(text.get(), now))
                                                   onboarding->recordPractice(&OnboardingModel::Practice::pasted);
                                               text.set(std::move(now));
                                           }};
    return ui::TextField({.text = binding,
                          .placeholder = placeholder,
                          .placeholderStyle = ui::ShapeStyle(TavloColor::textTertiary()),
                          .accessibilityLabel = onboardingCopy(context).text("onboarding.practice.field.label")})
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textPrimary())
        .padding(ui::EdgeInsets{.leading = practiceFieldInset, .trailing = practiceFieldInset})
        .frame(ui::FrameLimits{
            .maxWidth = practiceFieldMaximumWidth, .minHeight = practiceFieldMinimumHeight, .alignment = ui::Alignment::leading})
        .background(ui::RoundedRectangle(practiceFieldCornerRadius).fill(TavloColor::surfaceCard()))
        .overlay(ui::RoundedRectangle(practiceFieldCornerRadius).strokeBorder(TavloColor::lineCard(), 1))
        .testTag("onboarding.practiceField");
}

} // namespace tavlo
