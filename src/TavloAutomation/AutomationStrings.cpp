/*
 * Resolves the self-test's sample text from the module's own bundle.
 */
#include "TavloAutomation/AutomationStrings.h"

#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

namespace tavlo::AutomationStrings {

std::string selftestSample()
{
    // The bundle is looked up once and kept by reference, while the locale is asked for on each
    // call. The key doubles as the default text.
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloAutomation.bundle");
    return LocalizedStringResource("automation.selftest.sample", "automation.selftest.sample", MessageLanguage::locale(), bundle,
                                   "Sample string printed by Tavlo --selftest to prove the TavloAutomation catalog is localized.")
        .resolve();
}

} // namespace tavlo::AutomationStrings
