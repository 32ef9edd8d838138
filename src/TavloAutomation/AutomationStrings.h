// The automation module's own catalogue, "TavloKit_TavloAutomation.bundle": only the self-test's
// sample, apart from the "AppIntents" table of the actions' texts (AutomationTexts).
#pragma once

#include <string>

namespace tavlo::AutomationStrings {

// In the current locale; the key itself, "automation.selftest.sample", when the catalogue lacks it.
std::string selftestSample();

} // namespace tavlo::AutomationStrings
