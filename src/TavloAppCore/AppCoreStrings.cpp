#include "TavloAppCore/AppCoreStrings.h"

#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

#include <vector>

namespace tavlo::AppCoreStrings {

namespace {

// clang-format off
#define TAVLO_APPCORE_TEXTS(TEXT) \
    TEXT(onboardingSampleSentence, "appcore.onboarding.sample.sentence", "Everything you copy is kept here, ready to paste again.", "Practice clip of onboarding: a friendly sentence the user pastes.") \
    TEXT(onboardingSampleLink, "appcore.onboarding.sample.link", "https://example.com/getting-started", "Practice clip of onboarding: a link; must stay a valid URL.") \
    TEXT(onboardingSampleList, "appcore.onboarding.sample.list", "Milk\nBread\nCoffee", "Practice clip of onboarding: three short lines, one queue entry each.") \
    TEXT(importPinboardName, "appcore.import.pinboardName %@", "Imported from %@", "Name of the pinboard that collects an import. The argument is the application whose history was imported.")
// clang-format on

namespace row {
#define TAVLO_APPCORE_ROW(name, key, english, comment) constexpr CatalogueText name{key, english, comment};
TAVLO_APPCORE_TEXTS(TAVLO_APPCORE_ROW)
#undef TAVLO_APPCORE_ROW
} // namespace row

#define TAVLO_APPCORE_ROW_ENTRY(name, ...) row::name,
constexpr CatalogueText appCoreRows[] = {TAVLO_APPCORE_TEXTS(TAVLO_APPCORE_ROW_ENTRY)};
#undef TAVLO_APPCORE_ROW_ENTRY

const ResourceBundle& appCoreBundle()
{
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloAppCore.bundle");
    return bundle;
}

std::string appCoreText(const CatalogueText& row, std::vector<LocalizationValue::Argument> arguments = {})
{
    return LocalizedStringResource(row.key, LocalizationValue::formatted(row.format, std::move(arguments)), MessageLanguage::locale(),
                                   appCoreBundle(), row.comment)
        .resolve();
}

} // namespace

std::span<const CatalogueText> catalogue()
{
    return appCoreRows;
}

std::string selftestSample()
{
    return LocalizedStringResource("appcore.selftest.sample", "appcore.selftest.sample", MessageLanguage::locale(), appCoreBundle(),
                                   "Sample string printed by Tavlo --selftest to prove the TavloAppCore catalog is localized.")
        .resolve();
}

std::string onboardingSampleSentence()
{
    return appCoreText(row::onboardingSampleSentence);
}

std::string onboardingSampleLink()
{
    return appCoreText(row::onboardingSampleLink);
}

std::string onboardingSampleList()
{
    return appCoreText(row::onboardingSampleList);
}

std::string importPinboardName(std::string_view applicationName)
{
    return appCoreText(row::importPinboardName, {LocalizationValue::text(applicationName)});
}

} // namespace tavlo::AppCoreStrings
