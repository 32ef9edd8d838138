#include "TavloOnboardingUI/OnboardingStepView.h"

#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingHeading.h"

#include "Platform/UI/Context.h"

namespace tavlo {

namespace {

using Step = OnboardingModel::Step;

std::string_view titleKey(Step step)
{
    switch (step) {
    case Step::welcome: return "onboarding.welcome.title";
    case Step::pasteboardAccess: return "onboarding.pasteboard.title";
    case Step::shortcut: return "onboarding.shortcut.title";
    case Step::layout: return "onboarding.layout.title";
    case Step::accessibility: return "onboarding.accessibility.title";
    case Step::privacy: return "onboarding.privacy.title";
    case Step::importHistory: return "onboarding.import.title";
    case Step::practice: return "onboarding.practice.title";
    }
    return "onboarding.welcome.title";
}

struct StepHeading {
    Step step;

    ui::View body(ui::Context& context) const
    {
        return OnboardingHeading{onboardingCopy(context).text(titleKey(step)), {}, ui::HorizontalAlignment::leading};
    }
    bool operator==(const StepHeading&) const = default;
};

} // namespace

ui::View onboardingStepView(const std::shared_ptr<OnboardingFlow>&, OnboardingModel::Step step)
{
    return StepHeading{step};
}

} // namespace tavlo
