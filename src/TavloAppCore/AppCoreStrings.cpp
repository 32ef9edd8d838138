#include "TavloAppCore/AppCoreStrings.h"

#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

namespace tavlo::AppCoreStrings {

namespace {

std::string localized(std::string_view key, LocalizationValue defaultValue, std::string_view comment)
{
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloAppCore.bundle");
    return LocalizedStringResource(key, std::move(defaultValue), MessageLanguage::locale(), bundle, comment).resolve();
}

} // namespace

std::string selftestSample()
{
    return localized("appcore.selftest.sample", "appcore.selftest.sample",
                     "Sample string printed by Tavlo --selftest to prove the TavloAppCore catalog is localized.");
}

std::string onboardingSampleSentence()
{
    return localized("appcore.onboarding.sample.sentence", "Everything you copy is kept here, ready to paste again.",
                     "Practice clip of onboarding: a friendly sentence the user pastes.");
}

std::string onboardingSampleLink()
{
    return localized("appcore.onboarding.sample.link", "https://example.com/getting-started",
                     "Practice clip of onboarding: a link; must stay a valid URL.");
}

std::string onboardingSampleList()
{
    return localized("appcore.onboarding.sample.list", "Milk\nBread\nCoffee",
                     "Practice clip of onboarding: three short lines, one queue entry each.");
}

std::string importPinboardName(std::string_view applicationName)
{
    return localized("appcore.import.pinboardName %@", {"Imported from ", LocalizationValue::text(applicationName)},
                     "Name of the pinboard that collects an import. The argument is the application whose history was imported.");
}

} // namespace tavlo::AppCoreStrings
