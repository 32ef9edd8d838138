#include "TavloOnboardingUI/OnboardingEnvironment.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo {

OnboardingCopy onboardingCopy(ui::Context& context)
{
    const ResourceBundle* bundle = context.environment(env::onboardingStringsBundle);
    return OnboardingCopy{{context.environment(ui::env::locale), bundle ? bundle : OnboardingLocalizer::moduleBundle()}};
}

} // namespace tavlo
