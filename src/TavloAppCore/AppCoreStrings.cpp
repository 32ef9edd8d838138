#include "TavloAppCore/AppCoreStrings.h"

namespace tavlo::AppCoreStrings {

std::string selftestSample()
{
    return "Tavlo's core texts are ready.";
}

std::string onboardingSampleSentence()
{
    return "Everything you copy is kept here, ready to paste again.";
}

std::string onboardingSampleLink()
{
    return "https://example.com/getting-started";
}

std::string onboardingSampleList()
{
    return "Milk\nBread\nCoffee";
}

std::string importPinboardName(std::string_view applicationName)
{
    return "Imported from " + std::string(applicationName);
}

} // namespace tavlo::AppCoreStrings
