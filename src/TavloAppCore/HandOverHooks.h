// The tables of what the composition root and the shell hand the application core: the
// environment's hooks and optional services, the Settings and ledger windows' actions, onboarding's
// context and the automation side's services. Each lists its struct's members once; the shell
// checks every value it hands over against its table (TavloSupport/HookTable.h). A member added to
// one of these structs is added to its table in HandOverHooks.cpp.
#pragma once

#include "TavloAppCore/AppAutomationHost.h"
#include "TavloSupport/HookTable.h"

namespace tavlo {

struct AppEnvironment;
struct OnboardingContext;
struct SettingsActions;

// Left out: `updater` (this build names no update feed) and `sealingKeyInFile` (set by the shell,
// and only for a run that is not isolated).
const HookTable<AppEnvironment>& appEnvironmentHooks();
const HookTable<SettingsActions>& settingsActionHooks();
const HookTable<OnboardingContext>& onboardingContextHooks();
const HookTable<AppAutomationHost::Services>& automationServiceHooks();

} // namespace tavlo
