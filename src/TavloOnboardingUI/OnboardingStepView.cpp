/*
 * Maps a step value to the view that draws it, handing the shared flow to the step views that act
 * on it; the welcome view takes nothing. The root view calls this for the current step alone, so
 * the other step views are not built.
 */
#include "TavloOnboardingUI/OnboardingStepView.h"

#include "TavloOnboardingUI/AccessibilityStep.h"
#include "TavloOnboardingUI/ImportStep.h"
#include "TavloOnboardingUI/LayoutStep.h"
#include "TavloOnboardingUI/PasteboardAccessStep.h"
#include "TavloOnboardingUI/PracticeStep.h"
#include "TavloOnboardingUI/PrivacyStep.h"
#include "TavloOnboardingUI/ShortcutStep.h"
#include "TavloOnboardingUI/WelcomeStep.h"

#include "Platform/Desktop/DesktopEntryIndex.h"

namespace tavlo {

ui::View onboardingStepView(const std::shared_ptr<OnboardingFlow>& flow, OnboardingModel::Step step)
{
    using Step = OnboardingModel::Step;
    switch (step) {
    case Step::welcome:
        return WelcomeStep{};
    case Step::pasteboardAccess:
        return PasteboardAccessStep{flow};
    case Step::shortcut:
        return ShortcutStep{flow};
    case Step::layout:
        return LayoutStep{flow};
    case Step::accessibility:
        return AccessibilityStep{flow};
    case Step::privacy:
        return PrivacyStep{flow, DesktopEntryIndex::standardFolders()};
    case Step::importHistory:
        return ImportStep{flow};
    case Step::practice:
        return PracticeStep{flow};
    }
    // Reached only when the value matches none of the cases. The switch has no default, so a
    // compiler that warns about unhandled enumerators can name a step added later.
    return WelcomeStep{};
}

} // namespace tavlo
