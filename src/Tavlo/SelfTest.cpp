/*
 * Looks up all the sample texts before anything is written, then prints the language and one
 * labelled line for each entry in array order.
 */
#include "Tavlo/SelfTest.h"

#include "Platform/Text/MessageLanguage.h"
#include "Tavlo/AppStrings.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloAutomation/AutomationStrings.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloMenuBarUI/MenuBarStrings.h"
#include "TavloOnboardingUI/OnboardingLocalizer.h"
#include "TavloPreviews/PreviewsStrings.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <string>
#include <utility>

namespace tavlo::SelfTest {

// The array has ten entries, two of them for Tavlo itself, and the language line makes eleven. An
// entry added here changes the count the header states.
void write(std::ostream& output)
{
    // A line that shows its key says that module's catalogue was not found or lacks the sample.
    const std::pair<const char*, std::string> lines[]{
        {"Tavlo", AppStrings::text("app.selftest.sample")},
        {"Tavlo windows", AppStrings::text("app.window.settings.title") + " \u00B7 " + AppStrings::text("app.window.ledger.title")},
        {"TavloAppCore", AppCoreStrings::selftestSample()},
        {"TavloAutomation", AutomationStrings::selftestSample()},
        {"TavloDesign", DesignStrings::selfTestSample()},
        {"TavloPreviews", PreviewsStrings::selftestSample()},
        {"TavloPanelUI", PanelUIStrings::selftestSample()},
        {"TavloSettingsUI", settingsui::SettingsUIStrings::selftestSample(MessageLanguage::locale())},
        {"TavloOnboardingUI", OnboardingUIStrings::selftestSample()},
        {"TavloMenuBarUI", MenuBarUIStrings::selftestSample()},
    };
    output << "language: " << AppStrings::language() << "\n";
    for (const auto& [label, text] : lines)
        output << label << ": " << text << "\n";
    // The newlines above do not flush a stream by themselves, so this pushes the whole report out
    // before the function returns.
    output.flush();
}

} // namespace tavlo::SelfTest
